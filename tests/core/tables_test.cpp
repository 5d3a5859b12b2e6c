/*
 * Checks the precomputed rule tables against hand-picked squares: horse legs, elephant eyes,
 * between sets, step attacks, pawn moves and square distance. The chariot and cannon lookups are
 * also compared with a direct ray walk over pseudo-random occupancies.
 */
#include "tables.h"

#include <gtest/gtest.h>

#include "board_text.h"

TEST(Tables, HorseLegsAndElephantEyes) {
  EXPECT_EQ(HorseLeg(Sq("b0"), Sq("c2")), Sq("b1"));
  EXPECT_EQ(HorseLeg(Sq("b0"), Sq("d1")), Sq("c0"));
  EXPECT_EQ(HorseLeg(Sq("e4"), Sq("e6")), SQ_NONE);
  // Indices 90 and 127 lie off the board but inside SQUARE_STRIDE, and both give SQ_NONE.
  EXPECT_EQ(HorseLeg(90, Sq("a0")), SQ_NONE);
  EXPECT_EQ(HorseLeg(Sq("a0"), 127), SQ_NONE);
  EXPECT_EQ(ElephantEye(Sq("c0"), Sq("e2")), Sq("d1"));
  EXPECT_EQ(ElephantEye(Sq("e2"), Sq("g4")), Sq("f3"));
  EXPECT_EQ(ElephantEye(Sq("c4"), Sq("e6")), SQ_NONE);
  // Each side of the river has eight diagonal links among its seven elephant points, each usable
  // both ways: 2 sides times 16 ordered pairs. Every other pair, including river crossings such as
  // c4-e6, gives SQ_NONE.
  int filled = 0;
  for (Square a = 0; a < SQUARE_STRIDE; ++a)
    for (Square b = 0; b < SQUARE_STRIDE; ++b) filled += ElephantEye(a, b) != SQ_NONE;
  EXPECT_EQ(filled, 2 * 16);
}

TEST(Tables, BetweenSets) {
  // Adjacent, non-aligned, identical and off-board pairs all have nothing between them.
  EXPECT_TRUE(BetweenBB(Sq("a0"), Sq("a1")).Empty());
  EXPECT_TRUE(BetweenBB(Sq("a0"), Sq("c2")).Empty());
  EXPECT_TRUE(BetweenBB(Sq("a0"), Sq("a0")).Empty());
  EXPECT_TRUE(BetweenBB(Sq("a0"), 90).Empty());
  EXPECT_EQ(BetweenBB(Sq("e0"), Sq("e9")), Squares({"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"}));
  EXPECT_EQ(BetweenBB(Sq("i3"), Sq("b3")), Squares({"c3", "d3", "e3", "f3", "g3", "h3"}));
}

// StepAttacksBB gives the squares from which the piece reaches the target, so a red pawn on e5
// lists e4 below it, not e6. For b4 there is no origin: no red pawn can stand on b3 before the
// river, as PawnMovesBB(RED, b3) also shows.
TEST(Tables, StepAttacksAndPawnMoves) {
  const Piece redPawn = MakePiece(RED, PAWN), blackPawn = MakePiece(BLACK, PAWN);
  EXPECT_EQ(StepAttacksBB(redPawn, Sq("e5")), Squares({"e4", "d5", "f5"}));
  EXPECT_EQ(StepAttacksBB(redPawn, Sq("a4")), Squares({"a3"}));
  EXPECT_TRUE(StepAttacksBB(redPawn, Sq("b4")).Empty());
  EXPECT_EQ(StepAttacksBB(blackPawn, Sq("a0")), Squares({"a1", "b0"}));
  EXPECT_EQ(StepAttacksBB(blackPawn, Sq("e4")), Squares({"d4", "f4", "e5"}));
  EXPECT_EQ(StepAttacksBB(blackPawn, Sq("b4")), Squares({"a4", "c4"}));
  EXPECT_EQ(StepAttacksBB(MakePiece(RED, KING), Sq("e1")), Squares({"e0", "e2", "d1", "f1"}));
  EXPECT_TRUE(StepAttacksBB(MakePiece(RED, KING), Sq("e3")).Empty());
  EXPECT_EQ(StepAttacksBB(MakePiece(BLACK, ADVISOR), Sq("e8")), Squares({"d7", "f7", "d9", "f9"}));
  EXPECT_EQ(StepAttacksBB(MakePiece(RED, ELEPHANT), Sq("c4")), Squares({"a2", "e2"}));
  // These are the eight horse origins around e4, counted without legs. A chariot slides, so it has
  // no step set.
  EXPECT_EQ(PopCount128(StepAttacksBB(MakePiece(BLACK, HORSE), Sq("e4"))), 8);
  EXPECT_TRUE(StepAttacksBB(MakePiece(RED, CHARIOT), Sq("e4")).Empty());
  EXPECT_EQ(PawnMovesBB(RED, Sq("e3")), Squares({"e4"}));
  EXPECT_TRUE(PawnMovesBB(RED, Sq("b3")).Empty());
  EXPECT_EQ(PawnMovesBB(RED, Sq("e5")), Squares({"e6", "d5", "f5"}));
  // On the last rank a pawn only moves sideways, and on the a-file only one side exists.
  EXPECT_EQ(PawnMovesBB(RED, Sq("a9")), Squares({"b9"}));
  EXPECT_EQ(PawnMovesBB(BLACK, Sq("a0")), Squares({"b0"}));
}

TEST(Tables, SlidingLookups) {
  Bitboard occ = Squares({"e0", "e5", "e9"});
  EXPECT_EQ(ChariotAttacks(Sq("e0"), occ),
            Squares({"a0", "b0", "c0", "d0", "f0", "g0", "h0", "i0", "e1", "e2", "e3", "e4", "e5"}));
  // e5 is the screen, and e7 is the first piece beyond it, ahead of e9.
  EXPECT_EQ(CannonCaptures(Sq("e0"), occ | Sq("e7")), Squares({"e7"}));
  EXPECT_TRUE(CannonCaptures(Sq("e0"), Squares({"e0", "e5"})).Empty());
  // From a corner on an empty board, the chariot reaches eight squares along the rank plus nine
  // along the file. The cannon has nothing to capture without a screen.
  EXPECT_EQ(PopCount128(ChariotAttacks(Sq("a9"), SquareBB(Sq("a9")))), 17);
  EXPECT_TRUE(CannonCaptures(Sq("a9"), BB_EMPTY).Empty());
  // A cannon on the rank: screen on c4, targets beyond it.
  Bitboard rank = Squares({"a4", "c4", "f4", "h4"});
  EXPECT_EQ(CannonCaptures(Sq("a4"), rank), Squares({"f4"}));
  Bitboard rank4 = Squares({"a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4", "i4"});
  // Masking with rank 4 keeps only the sideways part: left up to and including the c4 blocker,
  // right up to h4.
  EXPECT_EQ(ChariotAttacks(Sq("f4"), rank) & rank4, Squares({"c4", "d4", "e4", "g4", "h4"}));
}

TEST(Tables, SlidingLookupsMatchRayWalks) {
  // Every square against a spread of occupancies, compared with a plain walk.
  std::uint64_t seed = 12345;
  // The fixed seed gives the same occupancies on every run. Each draw is shifted by 20, and the
  // result is masked with BB_FULL to keep only board squares.
  auto next = [&] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
  for (int trial = 0; trial < 400; ++trial) {
    Bitboard occ = Bitboard(next() >> 20, next() >> 20) & BB_FULL;
    for (Square s = 0; s < SQUARE_NB; ++s) {
      Bitboard chariot, cannon;
      for (auto [df, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        // The chariot set takes squares up to and including the first occupied one, which then
        // serves as the screen. The next occupied square beyond it is the cannon's only capture in
        // that direction.
        bool screened = false;
        for (int f = FileOf(s) + df, r = RankOf(s) + dr; IsOnBoard(f, r); f += df, r += dr) {
          Square t = MakeSquare(f, r);
          if (!screened) {
            chariot |= t;
            screened = Contains(occ, t);
          } else if (Contains(occ, t)) {
            cannon |= t;
            break;
          }
        }
      }
      ASSERT_EQ(ChariotAttacks(s, occ), chariot) << s;
      ASSERT_EQ(CannonCaptures(s, occ), cannon) << s;
    }
  }
}

// Distance is the larger of the file gap and the rank gap: a0 to i9 is max(8, 9) = 9.
TEST(Tables, SquareDistance) {
  EXPECT_EQ(SquareDistance(Sq("e1"), Sq("d0")), 1);
  EXPECT_EQ(SquareDistance(Sq("e0"), Sq("e9")), 9);
  EXPECT_EQ(SquareDistance(Sq("a0"), Sq("i9")), 9);
}
