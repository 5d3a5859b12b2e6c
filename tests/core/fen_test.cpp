#include <gtest/gtest.h>

#include "board_text.h"

namespace {}

TEST(Fen, StartPositionRoundTrips) {
  CPosition pos;
  ASSERT_TRUE(pos.SetFen(kStartFen));
  EXPECT_EQ(pos.GetFen(), kStartFen);
  EXPECT_TRUE(pos.IsConsistent());
  EXPECT_EQ(pos.PieceOn(Sq("e0")), MakePiece(RED, KING));
  EXPECT_EQ(pos.PieceOn(Sq("h7")), MakePiece(BLACK, CANNON));
  EXPECT_EQ(pos.PieceCount(MakePiece(BLACK, PAWN)), 5);
  EXPECT_EQ(pos.KingSquare(BLACK), Sq("e9"));
}

TEST(Fen, SideFieldAndIgnoredCounters) {
  CPosition pos;
  ASSERT_TRUE(pos.SetFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 12 30"));
  EXPECT_EQ(pos.SideToMove(), BLACK);
  EXPECT_EQ(pos.GetFen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1");
  ASSERT_TRUE(pos.SetFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR"));
  EXPECT_EQ(pos.SideToMove(), RED);
  ASSERT_TRUE(pos.SetFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKAxBNR w"));
  EXPECT_EQ(pos.GetFen(), kStartFen);  // a stray character is skipped
}

TEST(Fen, MalformedPlacementsAreRefusedAndLeaveAnEmptyPosition) {
  const char* bad[] = {
      "rnbakabnrr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",   // ten pieces in a row
      "rnbakabn/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",     // a short row
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/RNBAKABNR w",      // nine rows
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w",  // eleven rows
      "4k4/9/9/9/9/9/PPPPPPPPP/9/9/4K4 w",                                // nine red pawns
      "5k4/9/9/9/9/9/9/9/9/4K4 w",                                        // digit overflows a row
      "4k3/9/9/9/9/9/9/9/9/4K4/ w",                                       // trailing slash
  };
  for (const char* fen : bad) {
    CPosition pos;
    EXPECT_FALSE(pos.SetFen(fen)) << fen;
    EXPECT_EQ(pos.GetFen(), "9/9/9/9/9/9/9/9/9/9 w - - 0 1") << fen;
    EXPECT_FALSE(pos.IsConsistent()) << fen;
  }
}

TEST(Fen, WhitespaceOnlyGivesAnEmptyPosition) {
  CPosition pos;
  EXPECT_TRUE(pos.SetFen("  "));
  EXPECT_EQ(pos.GetFen(), "9/9/9/9/9/9/9/9/9/9 w - - 0 1");
  EXPECT_FALSE(pos.IsConsistent());
  std::uint8_t empty[SQUARE_NB];
  std::fill(std::begin(empty), std::end(empty), EMPTY);
  EXPECT_EQ(PositionToFen(empty, 0), "9/9/9/9/9/9/9/9/9/9 w - - 0 1");
  EXPECT_EQ(PositionToFen(empty, 7), "9/9/9/9/9/9/9/9/9/9 w - - 0 1");
}

TEST(Fen, ConsistencyRules) {
  struct Case {
    std::string_view fen;
    bool consistent;
  } cases[] = {
      {"4k4/9/9/9/9/9/9/9/9/3K5 w", true},         // two kings, not facing
      {"4k4/9/9/9/9/9/9/9/9/4K4 w", false},        // kings facing
      {"9/9/9/9/9/9/9/9/9/4K4 w", false},          // no black king
      {"3k5/9/9/9/9/9/9/9/4K4/4K4 w", false},      // two red kings
      {"3k5/9/9/9/9/9/PPPPPP3/9/9/4K4 w", false},  // six red pawns
      {"3k5/9/9/9/9/9/9/1P7/9/4K4 w", false},      // red pawn on b2 before the river
      {"3k5/9/9/9/9/9/1P7/9/9/4K4 w", false},      // red pawn on b3
      {"3k5/9/9/9/9/9/4B4/9/9/4K4 w", false},      // red elephant on e3
      {"3k5/9/9/9/9/9/9/9/9/4A4 w", false},        // advisor alone is no king
      {"3k5/9/9/9/9/9/9/9/9/3AK4 w", true},        // advisor on d0
      {"3k5/9/9/9/9/9/9/9/4A4/4K4 w", true},       // advisor on e1
      {"3k5/9/9/9/9/9/9/9/9/K8 w", false},         // king outside the palace
      {"3k5/9/9/9/9/9/9/9/3R5/4K4 w", false},      // black, not to move, is in check
      {"3k5/9/9/9/9/9/9/9/3R5/4K4 b", true},       // black to move, in check: accepted
      {"3k5/9/9/9/9/9/9/9/3r5/4K4 w", true},       // nobody in check
      {"3k5/9/9/9/9/9/9/9/4r4/4K4 b", false},      // black to move, red king attacked
      {"3k5/9/9/9/9/9/9/9/4r4/4K4 w", true},       // red to move in check
      {"3k5/9/9/9/9/9/9/9/9/4K4 x", true},         // an unknown side letter means red
  };
  for (const Case& c : cases) {
    CPosition pos;
    ASSERT_TRUE(pos.SetFen(c.fen)) << c.fen;
    EXPECT_EQ(pos.IsConsistent(), c.consistent) << c.fen;
  }
}

TEST(Fen, CheckersOfTheSideToMove) {
  CPosition pos = FromFen("3k5/9/9/9/9/4c4/9/4P4/4r4/4K4 w");
  EXPECT_EQ(pos.Checkers(), Squares({"e1"}));
  // Cannon over a screen and horse with a free leg give double check.
  pos = FromFen("3k5/9/9/9/9/4c4/9/4P4/9/3nK4 w");
  EXPECT_EQ(pos.Checkers(), Squares({"e4"}));
  pos = FromFen("3k5/9/9/9/9/4c4/9/3nP4/9/4K4 w");
  EXPECT_EQ(pos.Checkers(), Squares({"e4", "d2"}));
  pos = FromFen("3k5/9/9/9/9/4c4/9/3nP4/3RR4/4K4 w");
  EXPECT_TRUE(pos.Checkers().Empty());  // the horse's leg is taken and the cannon has two screens
}

TEST(Fen, CopiesOwnTheirStateRecord) {
  CPosition source = FromFen(kStartFen);
  CPosition copy(source);
  CStateInfo st;
  ASSERT_TRUE(DoMoveIfLegal(copy, MoveFromIccs("h2e2"), st));
  EXPECT_EQ(source.GetFen(), kStartFen);
  EXPECT_EQ(source.PlyCount(), 0);
  EXPECT_NE(&source.State(), &st);
  EXPECT_EQ(copy.PlyCount(), 1);

  CPosition assigned;
  assigned = copy;
  CStateInfo st2;
  ASSERT_TRUE(DoMoveIfLegal(assigned, MoveFromIccs("h9g7"), st2));
  EXPECT_EQ(assigned.PlyCount(), 2);
  EXPECT_EQ(copy.PlyCount(), 1);
  EXPECT_EQ(&copy.State(), &st);
  EXPECT_EQ(copy.SideToMove(), BLACK);
}
