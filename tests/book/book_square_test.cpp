/*
 * Checks the sixteen-by-sixteen numbering of board squares that book moves use. The expected
 * values follow one rule: file a is column 3 and rank 0 is row 12, so a square is (12 - rank) * 16
 * + 3 + file, and e4 gives 8 * 16 + 3 + 4 = 135.
 */
#include "book_square.h"

#include <gtest/gtest.h>

#include "board_text.h"

TEST(BookSquare, CornersAndCentreOfTheSixteenBySixteenBoard) {
  const struct {
    const char* square;
    int bookSquare;
  } cases[] = {{"a0", 195}, {"i0", 203}, {"a9", 51}, {"i9", 59}, {"e4", 135}};
  for (const auto& c : cases) {
    EXPECT_EQ(BookSquare(Sq(c.square)), c.bookSquare) << c.square;
    EXPECT_EQ(BookSquareToIndex(c.bookSquare), Sq(c.square)) << c.square;
  }
}

TEST(BookSquare, EveryBoardSquareRoundTripsAndNothingElseMapsToOne) {
  int onBoard = 0;
  for (int b = -1; b <= 256; ++b) {
    const Square s = BookSquareToIndex(b);
    if (s == SQ_NONE) continue;
    ++onBoard;
    EXPECT_EQ(BookSquare(s), b);
  }
  EXPECT_EQ(onBoard, SQUARE_NB);
}

TEST(BookSquare, BookMoveHoldsTheFromSquareInTheHighByte) {
  const Move cannon = MoveFromIccs("h2e2");
  // h2 is 10 * 16 + 3 + 7 = 170 and e2 is 10 * 16 + 3 + 4 = 167, so the packed move is 170 * 256 +
  // 167.
  EXPECT_EQ(BookMove(cannon), 170 * 256 + 167);
  EXPECT_EQ(MoveFromBookMove(170 * 256 + 167), cannon);
}

TEST(BookSquare, BookMovesWithABadByteHaveNoMove) {
  // Each value has a zero or off-board byte, or lies outside the two bytes a move packs into.
  for (int bookMove : {0, 170 * 256, 167, 2 * 256 + 167, 170 * 256 + 14, -1, 0x10000 + 170 * 256 + 167}) {
    EXPECT_EQ(MoveFromBookMove(bookMove), std::nullopt) << bookMove;
  }
}

TEST(BookSquare, MirrorSwapsFilesAndKeepsRanks) {
  EXPECT_EQ(MirrorMove(MoveFromIccs("h2e2")), MoveFromIccs("b2e2"));
  EXPECT_EQ(MirrorMove(MoveFromIccs("a0a1")), MoveFromIccs("i0i1"));
  EXPECT_EQ(MirrorSquare(Sq("e5")), Sq("e5"));
}
