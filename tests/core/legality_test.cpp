#include <gtest/gtest.h>

#include "board_text.h"

namespace {

struct LegalityCase {
  std::string_view fen;
  const char* move;
  bool pseudoLegal, legal;
};
}  // namespace

TEST(Legality, PseudoLegalThenLegal) {
  const LegalityCase cases[] = {
      {kStartFen, "h2e2", true, true},
      {kStartFen, "b0c2", true, true},
      {kStartFen, "h0g2", true, true},
      {kStartFen, "b0d1", true, false},  // the elephant on c0 takes the horse's leg
      {kStartFen, "b0b2", false, false},
      {kStartFen, "h2h9", true, true},    // over the cannon on h7 onto the horse
      {kStartFen, "h2h7", false, false},  // no screen before the first piece
      {kStartFen, "h2h3", true, true},
      {kStartFen, "a0a0", false, false},
      {kStartFen, "e9e8", false, false},  // not the side to move
      {kStartFen, "a0b0", false, false},  // own piece on the target
      {kStartFen, "c0e2", true, true},
      {kStartFen, "e3e4", true, true},
      {kStartFen, "e3d3", false, false},  // pawns step sideways only across the river
      // Elephant with its eye taken, and across the river.
      {"3k5/9/9/9/9/9/9/9/3N5/2B1K4 w", "c0e2", true, false},
      {"3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4e6", false, false},
      // Advisor and king stay in the palace.
      {"3k5/9/9/9/9/9/9/5A3/9/4K4 w", "f2g3", false, false},
      {"3k5/9/9/9/9/9/9/9/4K4/9 w", "e1e2", true, true},
      {"3k5/9/9/9/9/9/9/4K4/9/9 w", "e2e3", false, false},
      // The only piece between the kings may not leave their file.
      {"4k4/9/9/9/9/9/9/9/4N4/4K4 w", "e1d3", true, false},
      {"4k4/9/9/9/9/9/9/9/4N4/4K4 w", "e0d0", true, true},
      // A king step onto a square a cannon hits over one screen.
      {"3k5/3c5/9/9/9/3N5/9/9/9/4K4 w", "e0d0", true, false},
      // Capturing the checker: the captured piece attacks no more.
      {"3k5/9/9/9/9/9/9/9/4r4/4K4 w", "e0e1", true, true},
      {"3k5/9/9/9/9/9/9/9/9/r3K4 w", "e0d0", true, false},
  };
  for (const LegalityCase& c : cases) {
    CPosition pos = FromFen(c.fen);
    ASSERT_TRUE(pos.IsConsistent()) << c.fen;
    Move m = MoveFromIccs(c.move);
    EXPECT_EQ(pos.IsPseudoLegal(m), c.pseudoLegal) << c.fen << " " << c.move;
    if (c.pseudoLegal) {
      EXPECT_EQ(pos.IsLegal(m), c.legal) << c.fen << " " << c.move;
    }
  }
}

TEST(Legality, SpecialMovesAreNeverPseudoLegal) {
  CPosition pos = FromFen(kStartFen);
  for (Move m : {MOVE_NONE, MOVE_NULL, Move(0xFFFF), MakeMove(89, 90), Move(0x10000 | 5657)})
    EXPECT_FALSE(pos.IsPseudoLegal(m)) << m;
}

TEST(Legality, PositionWithoutKingHasNoLegalMove) {
  CPosition pos = FromFen("3k5/9/9/9/9/9/9/9/4R4/9 w");
  EXPECT_FALSE(pos.IsConsistent());
  Move m = MoveFromIccs("e1e5");
  ASSERT_TRUE(pos.IsPseudoLegal(m));
  EXPECT_FALSE(pos.IsLegal(m));
  EXPECT_TRUE(LegalMoveTexts(pos).empty());
  CCheckInfo ci(pos);
  EXPECT_EQ(ci.kingSquare, Sq("d9"));
  CPosition noBlackKing = FromFen("9/9/9/9/9/9/9/9/4R4/4K4 w");
  CCheckInfo none(noBlackKing);
  EXPECT_EQ(none.kingSquare, SQ_NONE);
  EXPECT_EQ(noBlackKing.GivesCheck(m, none), 0);
  EXPECT_TRUE(LegalMoveTexts(noBlackKing).empty());
}

TEST(Legality, GivesCheck) {
  struct Case {
    std::string_view fen;
    const char* move;
    int check;
  } cases[] = {
      // Chariot e0, own pawn e5, black king e9: the pawn's file step keeps the screen.
      {"4k4/9/9/9/4P4/9/9/9/9/3KR4 w", "e5e6", 0},
      {"4k4/9/9/9/4P4/9/9/9/9/3KR4 w", "e5d5", 2},
      {"4k4/9/9/9/4P4/9/9/9/9/3KR4 w", "e5f5", 2},
      // A horse steps off the leg of its own horse.
      {"4k4/2NN5/9/9/9/9/9/9/9/3K5 w", "d8c6", 2},
      {"4k4/2NN5/9/9/9/9/9/9/9/3K5 w", "d8f7", 1},
      // Pawn steps where it attacks the king.
      {"4k4/9/4P4/9/9/9/9/9/9/3K5 w", "e7e8", 1},
      // Cannon moves with one piece between it and the king.
      {"4k4/4a4/9/9/9/9/9/9/7C1/3K5 w", "h1e1", 1},
      // A piece steps between the king and an own cannon that had nothing between.
      {"4k4/9/9/9/9/9/9/9/3N5/3KC4 w", "d1e3", 2},
      {"4k4/9/9/9/9/9/9/9/9/3K5 w", "d0d1", 0},
      // Horse gives check directly, its leg free.
      {"4k4/9/9/5N3/9/9/9/9/9/3K5 w", "f6h7", 0},
      {"4k4/9/9/5N3/9/9/9/9/9/3K5 w", "f6g8", 1},
      {"4k4/9/9/5N3/9/9/9/9/9/3K5 w", "f6d7", 1},
  };
  for (const auto& c : cases) {
    CPosition pos = FromFen(c.fen);
    ASSERT_TRUE(pos.IsConsistent()) << c.fen;
    Move m = MoveFromIccs(c.move);
    ASSERT_TRUE(pos.IsPseudoLegal(m) && pos.IsLegal(m)) << c.fen << " " << c.move;
    CCheckInfo ci(pos);
    EXPECT_EQ(pos.GivesCheck(m, ci), c.check) << c.fen << " " << c.move;
  }
}

TEST(DoMove, QuietMoveFromTheStart) {
  CPosition pos = FromFen(kStartFen);
  CStateInfo st;
  ASSERT_TRUE(DoMoveIfLegal(pos, MoveFromIccs("h2e2"), st));
  EXPECT_EQ(st.plyCount, 1);
  EXPECT_EQ(st.capturedType, 0);
  EXPECT_TRUE(st.checkers.Empty());
  EXPECT_EQ(pos.SideToMove(), BLACK);
  EXPECT_EQ(pos.Pieces(RED, CANNON), Squares({"b2", "e2"}));
  EXPECT_TRUE(pos.IsConsistent());
}

TEST(DoMove, CaptureMovesTheLastPieceOfTheListIntoTheFreedSlot) {
  CPosition pos = FromFen(kStartFen);
  CStateInfo st;
  const Piece blackHorse = MakePiece(BLACK, HORSE);
  ASSERT_EQ(pos.PieceSquare(blackHorse, 0), Sq("b9"));
  ASSERT_TRUE(DoMoveIfLegal(pos, MoveFromIccs("b2b9"), st));
  EXPECT_EQ(st.capturedType, HORSE);
  EXPECT_EQ(pos.PieceCount(blackHorse), 1);
  EXPECT_EQ(pos.PieceSquare(blackHorse, 0), Sq("h9"));
  EXPECT_EQ(pos.PieceSquare(blackHorse, 1), SQ_NONE);
  EXPECT_FALSE(Contains(pos.Pieces(BLACK), Sq("b9")));
  EXPECT_EQ(pos.PieceOn(Sq("b9")), MakePiece(RED, CANNON));
  EXPECT_TRUE(pos.IsConsistent());
}

TEST(DoMove, CheckersAfterTheMove) {
  struct Case {
    std::string_view fen;
    const char* move;
    Bitboard checkers;
  } cases[] = {
      // A piece that becomes a screen: the cannon checks, not the piece.
      {"4k4/9/9/9/9/9/9/9/3N5/3KC4 w", "d1e3", Squares({"e0"})},
      // Chariot uncovered while the moved horse checks too.
      {"4k4/9/4N4/9/9/9/9/9/9/3KR4 w", "e7c8", Squares({"e0", "c8"})},
      {"4k4/9/4N4/9/9/9/9/9/9/3KR4 w", "e7c6", Squares({"e0"})},
      {"4k4/9/4P4/9/9/9/9/9/9/3K5 w", "e7e8", Squares({"e8"})},
  };
  for (const auto& c : cases) {
    CPosition pos = FromFen(c.fen);
    CStateInfo st;
    ASSERT_TRUE(DoMoveIfLegal(pos, MoveFromIccs(c.move), st)) << c.fen << " " << c.move;
    EXPECT_EQ(pos.Checkers(), c.checkers) << c.fen << " " << c.move;
    CPosition fresh = FromFen(pos.GetFen());
    EXPECT_EQ(fresh.Checkers(), pos.Checkers()) << c.fen << " " << c.move;
  }
}
