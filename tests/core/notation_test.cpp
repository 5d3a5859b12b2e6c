/*
 * Checks how moves turn into text and back. It covers square names and ICCS move codes, with a
 * round trip over many square pairs. It covers the letter notation of single moves for both sides.
 * It covers whole ICCS lines joined into one string of letter codes.
 */
#include "notation.h"

#include <gtest/gtest.h>

#include <string>

#include "board_text.h"

namespace {}

TEST(Coordinates, SquaresAndMoves) {
  // Squares 0 and 89 are the opposite corners a0 and i9.
  EXPECT_EQ(SquareToText(0), "a0");
  EXPECT_EQ(SquareToText(89), "i9");
  EXPECT_EQ(MoveToIccs(MOVE_NONE), "(none)");
  EXPECT_EQ(MoveToIccs(MOVE_NULL), "(0000)");
  EXPECT_EQ(MoveToIccs(MakeMove(25, 22)), "h2e2");
  EXPECT_EQ(MoveFromIccs("h2e2"), Move(5657));
  // Each of these breaks the strict four-character form: too short, a trailing blank, a file past
  // i, a non-digit rank, upper case, empty, or too long.
  for (const char* bad : {"h2e", "h2e2 ", "j0a0", "a0aa", "A0a1", "", "h2e2h"})
    EXPECT_EQ(MoveFromIccs(bad), MOVE_NONE) << bad;
  // A move onto its own square still parses, and keeps origin 0.
  EXPECT_EQ(FromSquare(MoveFromIccs("a0a0")), 0);
  // Round-trips every seventh origin against every other target square.
  for (Square a = 0; a < SQUARE_NB; a += 7)
    for (Square b = 0; b < SQUARE_NB; ++b) {
      if (a == b) continue;
      EXPECT_EQ(MoveFromIccs(MoveToIccs(MakeMove(a, b))), MakeMove(a, b));
    }
}

// Red counts files from its right, so h is 2 and b is 8. Black counts from a, so c is 3 and h is
// 8. Straight moves end with the number of ranks, as in R7-3 for c4 to c1. Horse moves end with
// the target file.
TEST(LetterNotation, Moves) {
  struct Case {
    std::string_view fen;
    const char* move;
    const char* letters;
  } cases[] = {
      {kStartFen, "h2e2", "C2.5"},
      {kStartFen, "b0c2", "N8+7"},
      {kStartFen, "a3a4", "P9+1"},
      {kStartFen, "e0e1", "K5+1"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", "h9g7", "N8+7"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", "h7e7", "C8.5"},
      {"3k5/9/9/9/9/2R6/9/9/9/4K4 w", "c4c1", "R7-3"},
      {"3k5/9/9/9/9/2N6/9/9/9/4K4 w", "c4d2", "N7-6"},
      {"3k5/9/9/9/9/2r6/9/9/9/4K4 b", "c4c1", "R3+3"},
      {"3k5/9/9/9/9/9/9/9/9/4K4 w", "a0a1", "(none)"},
  };
  for (const auto& c : cases) {
    CPosition pos = FromFen(c.fen);
    EXPECT_EQ(MoveToLetterNotation(pos, MoveFromIccs(c.move)), c.letters) << c.fen << " " << c.move;
  }
  CPosition start = FromFen(kStartFen);
  EXPECT_EQ(MoveToLetterNotation(start, MOVE_NONE), "(none)");
  EXPECT_EQ(MoveToLetterNotation(start, MOVE_NULL), "(none)");
}

TEST(LetterNotation, Lines) {
  CPosition pos = FromFen(kStartFen);
  EXPECT_EQ(IccsMovesToLetterNotation(pos, "h2e2 h9g7"), "C2.5N8+7");
  EXPECT_EQ(IccsMovesToLetterNotation(pos, "  h2e2\th9g7\n"), "C2.5N8+7");
  // One unplayable move empties the whole result, not just the tail. Here e6 is the first piece
  // beyond the e3 screen, so the cannon cannot reach e9.
  EXPECT_EQ(IccsMovesToLetterNotation(pos, "h2e2 h9g7 e2e9"), "");
  EXPECT_EQ(IccsMovesToLetterNotation(pos, "h2e2 null h9g7"), "");
  EXPECT_EQ(IccsMovesToLetterNotation(pos, ""), "");
  // Horses shuffle out and back: 104 legal moves, of which only 100 are converted.
  std::string line;
  // Twenty-six rounds of four moves give 104 moves. The 400 characters are 100 four-character
  // codes.
  for (int i = 0; i < 26; ++i) line += "h0g2 h9g7 g2h0 g7h9 ";
  std::string codes = IccsMovesToLetterNotation(pos, line);
  EXPECT_EQ(codes.size(), 400u);
  // The position passed in ends exactly as it started.
  EXPECT_EQ(pos.GetFen(), kStartFen);
}
