#pragma once

#include "text_table.h"

// The interface texts the program ships with, built on first use and never changed.
// Only the language manager reads it.
const TextTable& BuiltinTextTable();
