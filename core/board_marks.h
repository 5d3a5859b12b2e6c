// How a board is turned on the screen, and the marks drawn on it besides the pieces.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "types.h"

// Bit 0 turns the ranks over, bit 1 mirrors the files: both together show black's side.
enum class BoardOrientation : std::uint8_t { RedBottom = 0, RanksTurned = 1, FilesMirrored = 2, BlackBottom = 3 };

constexpr bool TurnsRanks(BoardOrientation o) { return (static_cast<int>(o) & 1) != 0; }
constexpr bool MirrorsFiles(BoardOrientation o) { return (static_cast<int>(o) & 2) != 0; }
// The orientation with the bits of `by` flipped: RanksTurned and FilesMirrored together turn
// the board round, FilesMirrored alone mirrors it.
constexpr BoardOrientation Flipped(BoardOrientation o, BoardOrientation by) {
  return static_cast<BoardOrientation>(static_cast<int>(o) ^ static_cast<int>(by));
}
// The orientation a game starts in: black at the bottom when black moves first.
constexpr BoardOrientation StartOrientation(Color firstToMove) {
  return firstToMove == BLACK ? BoardOrientation::BlackBottom : BoardOrientation::RedBottom;
}

// The engine's arrows by side: from and to square, SQ_NONE for none.
using BoardArrows = std::array<std::pair<Square, Square>, 2>;
inline constexpr BoardArrows NO_ARROWS{{{SQ_NONE, SQ_NONE}, {SQ_NONE, SQ_NONE}}};
