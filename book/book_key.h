// The 64-bit key under which a book stores the moves of a position.
#pragma once

#include <cstdint>

#include "position.h"

// Red to move starts from this value, black to move from 0.
inline constexpr std::uint64_t BOOK_KEY_RED_TO_MOVE = 0xA0CE2AF90C452F58ULL;

std::uint64_t BookKey(const CPosition& pos);
// Key of the position mirrored left-right, so one book entry serves both mirror images.
std::uint64_t BookKeyMirror(const CPosition& pos);
