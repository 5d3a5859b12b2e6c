// Reading a CBL library file for a dialog: off the window's thread, with a progress dialog
// once it takes longer than a blink.
#pragma once

#include <filesystem>
#include <optional>

#include "cbl_records.h"

class QWidget;

// The code of ReadCblRecords; nothing when the person stopped the reading.
std::optional<int> ReadCblLibraryShowingProgress(QWidget* parent, const std::filesystem::path& path,
                                                 CCblRecords& records);
