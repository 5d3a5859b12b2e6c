// A FEN board given as the 32 piece slots of XQF and CBL files, for the fixture writers.
#pragma once

#include <string_view>

#include "piece_slots.h"

// Each piece of the FEN goes to the first free slot of its code; slots left over are off the
// board. The FEN must not hold more pieces of a kind than the slots have.
SlotSquares SlotsFromFen(std::string_view fen);
