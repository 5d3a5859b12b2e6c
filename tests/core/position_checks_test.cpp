#include <gtest/gtest.h>

#include "board_text.h"
#include "check.h"

namespace {

void PieceOnATakenSquare() {
  CPosition pos = FromFen(kStartFen);
  pos.PutPiece(MakePiece(RED, CHARIOT), Sq("e3"));
}

void NinthPieceOfOneCode() {
  CPosition pos;
  for (int file = 0; file < FILE_NB; ++file) pos.PutPiece(MakePiece(RED, PAWN), MakeSquare(file, 6));
}

void CodeOfNoPiece() {
  CPosition pos;
  pos.PutPiece(MakePiece(BLACK, NO_PIECE_TYPE), Sq("e4"));
}

// The pawn step e7-e8 checks the king on e9.
void CheckingMoveFlaggedQuiet() {
  CPosition pos = FromFen("4k4/9/4P4/9/9/9/9/9/9/3K5 w");
  CCheckInfo ci(pos);
  CStateInfo st;
  pos.DoMove(MoveFromIccs("e7e8"), st, ci, false);
}

// The king stays on the rank of the chariot on a0.
void MoveIntoCheck() {
  CPosition pos = FromFen("3k5/9/9/9/9/9/9/9/9/r3K4 w");
  CCheckInfo ci(pos);
  CStateInfo st;
  pos.DoMove(MoveFromIccs("e0d0"), st, ci, false);
}

}  // namespace

TEST(PositionChecks, BrokenCallsStopWhereTheyHappen) {
  if (!kCoreChecks) GTEST_SKIP() << "the checks are compiled out of this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    void (*call)();
  } cases[] = {
      {"piece on a taken square", PieceOnATakenSquare},
      {"ninth piece of one code", NinthPieceOfOneCode},
      {"code of no piece", CodeOfNoPiece},
      {"checking move flagged quiet", CheckingMoveFlaggedQuiet},
      {"move into check", MoveIntoCheck},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.call(), "rules core check failed") << c.name;
}

TEST(PositionChecks, SetUpPassesThroughPositionsTheRulesRefuse) {
  // One piece at a time: no kings yet, then the black king alone and attacked, then a screen.
  CPosition pos;
  pos.PutPiece(MakePiece(RED, CHARIOT), Sq("d4"));
  pos.PutPiece(MakePiece(BLACK, KING), Sq("d9"));
  pos.PutPiece(MakePiece(RED, KING), Sq("e0"));
  EXPECT_FALSE(pos.IsConsistent());
  pos.PutPiece(MakePiece(BLACK, HORSE), Sq("d8"));
  EXPECT_TRUE(pos.IsConsistent());
  EXPECT_EQ(pos.GetFen(), "3k5/3n5/9/9/9/3R5/9/9/9/4K4 w - - 0 1");
}

TEST(PositionChecks, PositionsTheRulesRefuseStillTakeMoves) {
  // Three red cannons: the one in the third list slot checks once the pawn screens it.
  CPosition pos = FromFen("3k5/9/9/9/2P6/9/9/9/9/CC1CK4 w");
  ASSERT_FALSE(pos.IsConsistent());
  CStateInfo st;
  ASSERT_TRUE(DoMoveIfLegal(pos, MoveFromIccs("c5d5"), st));
  EXPECT_EQ(pos.GetFen(), "3k5/9/9/9/3P5/9/9/9/9/CC1CK4 b - - 0 1");
}
