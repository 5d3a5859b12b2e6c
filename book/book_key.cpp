/*
 * Hashes a position by XOR-ing one table value per occupied square onto a side-to-move start
 * value; the mirror key looks each piece up at its left-right mirrored square.
 */
#include "book_key.h"

#include "book_key_table.h"
#include "book_square.h"

namespace {
// Book piece order: king, advisor, elephant, horse, chariot, cannon, pawn; black adds 7.
constexpr int BookPieceIndex(Piece p) {
  constexpr int byType[] = {0, 6, 2, 1, 3, 5, 4, 0};
  return ColorOf(p) * 7 + byType[TypeOf(p)];
}

template <class BookSquareOf>
std::uint64_t KeyOf(const CPosition& pos, BookSquareOf bookSquareOf) {
  std::uint64_t key = pos.SideToMove() == RED ? BOOK_KEY_RED_TO_MOVE : 0;
  for (Square s = 0; s < SQUARE_NB; ++s) {
    const Piece p = pos.PieceOn(s);
    // Piece index i on book square b picks entry i * 256 + b; file a, rank 9 is book square (12 -
    // 9) * 16 + 0 + 3 = 51.
    if (p != EMPTY) key ^= BookKeyTable[BookPieceIndex(p) * 256 + bookSquareOf(s)];
  }
  return key;
}
}  // namespace

std::uint64_t BookKey(const CPosition& pos) {
  return KeyOf(pos, [](Square s) { return BookSquare(s); });
}

std::uint64_t BookKeyMirror(const CPosition& pos) {
  return KeyOf(pos, [](Square s) { return BookSquare(MirrorSquare(s)); });
}
