// Squares and moves as book files write them: a 16 x 16 board with files a-i in columns
// 3-11 and ranks 9 down to 0 in rows 3-12.
#pragma once

#include <optional>

#include "types.h"

constexpr int BookSquare(Square s) { return (12 - RankOf(s)) * 16 + FileOf(s) + 3; }

// SQ_NONE for a value that is none of the 90 book squares.
constexpr Square BookSquareToIndex(int bookSquare) {
  const int row = bookSquare >> 4;
  const int column = bookSquare & 15;
  if (bookSquare < 0 || bookSquare > 255 || row < 3 || row > 12 || column < 3 || column > 11) return SQ_NONE;
  return MakeSquare(column - 3, 12 - row);
}

// The book writes the from-square in the high byte, unlike Move.
constexpr int BookMove(Move m) { return BookSquare(FromSquare(m)) * 256 + BookSquare(ToSquare(m)); }

// No move when either byte is off the board.
constexpr std::optional<Move> MoveFromBookMove(int bookMove) {
  if (bookMove < 0 || bookMove > 0xFFFF) return std::nullopt;
  const Square from = BookSquareToIndex(bookMove >> 8);
  const Square to = BookSquareToIndex(bookMove & 0xFF);
  if (from == SQ_NONE || to == SQ_NONE) return std::nullopt;
  return MakeMove(from, to);
}

// Left-right mirror: file f becomes 8 - f.
constexpr Square MirrorSquare(Square s) { return MakeSquare(8 - FileOf(s), RankOf(s)); }
constexpr Move MirrorMove(Move m) { return MakeMove(MirrorSquare(FromSquare(m)), MirrorSquare(ToSquare(m))); }
