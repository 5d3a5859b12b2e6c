// Texts of the commands sent to the engine besides the fixed ones.
#pragma once

#include <string>

#include "types.h"

enum SetOptionKind { SETOPTION_THREADS = 0, SETOPTION_HASH = 1, SETOPTION_CLEAR_HASH = 2 };

// "setoption " with "threads N", "hash N" or "clear_hash " (value ignored); other kinds give
// "setoption " alone.
std::string BuildSetOptionCommand(int kind, int value);

// The position text of a search. With a reply, the expected reply is played on top of the
// position, so that the engine ponders on the move it expects.
std::string BuildEnginePosition(const std::string& position, bool withReply, Move expectedReply);
