/*
 * Checks the 90-square bitboard, which is stored as two 45-bit halves, and the piece and move
 * codes built on it. Red's ranks 0 to 4 fill the low half. Ranks 5 to 9 fill the high half,
 * mirrored across the river, so e4 and e5 both use bit 40 of their own half. The tests cover
 * scans, the complement, single-square bits, rank flipping and the fixed palace, elephant,
 * advisor, pawn and file sets.
 */
#include "bitboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "board_text.h"

TEST(Bitboard, ScansOfEmptySetAnswerNoSquare) {
  Bitboard b;
  EXPECT_EQ(Lsb128(b), SQ_NONE);
  EXPECT_EQ(Msb128(b), SQ_NONE);
  EXPECT_EQ(PopLsb128(b), SQ_NONE);
  EXPECT_TRUE(b.Empty());
}

// Scans read the whole low half before the high half. In the high half, rank 9 sits below rank 5,
// so a9 pops before a5 and a5 is the highest square.
TEST(Bitboard, ScanOrderIsLowHalfThenHighRanksDownward) {
  Bitboard b = Squares({"a0", "i4", "a5", "a9"});
  EXPECT_EQ(Msb128(b), Sq("a5"));
  std::vector<Square> order;
  while (b) order.push_back(PopLsb128(b));
  EXPECT_EQ(order, (std::vector<Square>{Sq("a0"), Sq("i4"), Sq("a9"), Sq("a5")}));
}

// Because of the mirroring, g8 (nearer rank 9) ranks below c6, and h5 (rank 5, file h) ranks above
// a6.
TEST(Bitboard, FirstAndLastSquares) {
  struct Case {
    Bitboard set;
    Square lsb, msb;
  } cases[] = {
      {BB_FULL, Sq("a0"), Sq("i5")},
      {Squares({"c6", "g8"}), Sq("g8"), Sq("c6")},
      {Squares({"c3", "g1"}), Sq("g1"), Sq("c3")},
      {Squares({"a0", "i4"}), Sq("a0"), Sq("i4")},
      {Squares({"b5", "h5"}), Sq("b5"), Sq("h5")},
      {Squares({"h5", "a6"}), Sq("a6"), Sq("h5")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lsb128(c.set), c.lsb);
    EXPECT_EQ(Msb128(c.set), c.msb);
  }
}

// The complement keeps each half inside its 45 bits, so every count stays within the 90 real
// squares.
TEST(Bitboard, ComplementStaysInside45BitHalves) {
  EXPECT_EQ(~BB_EMPTY, BB_FULL);
  EXPECT_TRUE((~BB_FULL).Empty());
  EXPECT_EQ(PopCount128(BB_FULL), 90);
  EXPECT_EQ(PopCount128(~SquareBB(Sq("e4"))), 89);
}

TEST(Bitboard, SquareBitsMirrorAcrossTheRiver) {
  EXPECT_EQ(SquareBB(Sq("e4")), Bitboard(1ULL << 40, 0));
  EXPECT_EQ(SquareBB(Sq("e5")), Bitboard(0, 1ULL << 40));
  EXPECT_EQ(FlipRank(Sq("a0")), Sq("a9"));
  EXPECT_EQ(FlipRank(Sq("i4")), Sq("i5"));
  // For every square, its single bit scans back to that square from both ends, and flipping the
  // rank twice gives the square back.
  for (Square s = 0; s < SQUARE_NB; ++s) {
    EXPECT_EQ(FlipRank(FlipRank(s)), s);
    EXPECT_EQ(Lsb128(SquareBB(s)), s);
    EXPECT_EQ(Msb128(SquareBB(s)), s);
  }
}

TEST(Bitboard, ConstantSetsHoldTheirSquares) {
  EXPECT_EQ(BB_PALACE[RED], Squares({"d0", "e0", "f0", "d1", "e1", "f1", "d2", "e2", "f2"}));
  EXPECT_EQ(BB_PALACE[BLACK], Squares({"d7", "e7", "f7", "d8", "e8", "f8", "d9", "e9", "f9"}));
  EXPECT_EQ(BB_ELEPHANT_SQUARES[RED], Squares({"c0", "g0", "a2", "e2", "i2", "c4", "g4"}));
  EXPECT_EQ(BB_ELEPHANT_SQUARES[BLACK], Squares({"c5", "g5", "a7", "e7", "i7", "c9", "g9"}));
  EXPECT_EQ(BB_ADVISOR_SQUARES[RED], Squares({"d0", "f0", "e1", "d2", "f2"}));
  EXPECT_EQ(BB_ADVISOR_SQUARES[BLACK], Squares({"d7", "f7", "e8", "d9", "f9"}));
  EXPECT_EQ(PopCount128(BB_PAWN_SQUARES[RED]), 55);
  EXPECT_TRUE(Contains(BB_PAWN_SQUARES[RED], Sq("c3")));
  EXPECT_FALSE(Contains(BB_PAWN_SQUARES[RED], Sq("b3")));
  EXPECT_TRUE(Contains(BB_PAWN_SQUARES[BLACK], Sq("g6")));
  // Each file set must hold every rank of its file.
  for (int f = 0; f < FILE_NB; ++f)
    for (int r = 0; r < RANK_NB; ++r) EXPECT_TRUE(Contains(BB_FILE[f], MakeSquare(f, r)));
}

TEST(Pieces, CodesAndFenLetters) {
  EXPECT_EQ(FenPieceChars[14], 'r');
  EXPECT_EQ(FenPieceChars[7], 'K');
  EXPECT_EQ(TypeOf(EMPTY), NO_PIECE_TYPE);
  EXPECT_EQ(ColorOf(EMPTY), NO_COLOR);
  EXPECT_EQ(FromSquare(MOVE_NULL), ToSquare(MOVE_NULL));
  EXPECT_EQ(MakeMove(Sq("h2"), Sq("e2")), Move(5657));
}
