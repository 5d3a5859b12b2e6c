/*
 * Checks the opening-book key scheme. The key table must equal a fixed stream from a seeded 64-bit
 * Mersenne Twister. A position's key must combine a side-to-move value with one table entry per
 * piece, found at index piece * 256 + square. The mirror key must equal the key of the board
 * flipped left to right. MirrorFen builds that flipped board as plain text, so the mirror test
 * does not depend on the code under test.
 */
#include "book_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "board_text.h"
#include "book_key_table.h"

namespace {

// The same position with every rank read right to left.
std::string MirrorFen(const std::string& fen) {
  // The FEN must have a blank after the board. Everything from that blank on is copied unchanged.
  const std::size_t blank = fen.find(' ');
  std::string board = fen.substr(0, blank);
  std::string mirrored;
  std::size_t start = 0;
  while (true) {
    // The last rank has no slash, so find returns npos and substr takes the rest. The loop then
    // stops before adding a slash. Reversing a rank's text is enough because each digit counts at
    // most nine empty points, so "3k5" becomes "5k3".
    const std::size_t slash = board.find('/', start);
    std::string rank = board.substr(start, slash - start);
    std::reverse(rank.begin(), rank.end());
    mirrored += rank;
    if (slash == std::string::npos) break;
    mirrored += '/';
    start = slash + 1;
  }
  return mirrored + fen.substr(blank);
}
}  // namespace

// Pins the first entry, two inner entries and the last one, so any change to the table fails here.
TEST(BookKeyTable, ValuesAreFrozen) {
  EXPECT_EQ(BookKeyTable[0], 0xBE6F9759F2D0E0D3ULL);
  EXPECT_EQ(BookKeyTable[199], 0x5DE973511940486CULL);  // red king on e0
  EXPECT_EQ(BookKeyTable[13 * 256 + 59], 0x2CD1B63B6A0DD46AULL);
  EXPECT_EQ(BookKeyTable[BOOK_KEY_TABLE_SIZE - 1], 0x1832749CD9A89D3DULL);
}

TEST(BookKeyTable, IsTheStreamOfItsSeededGenerator) {
  std::mt19937_64 generator(0x6F626B5F6B657973ULL);
  // ASSERT stops at the first differing entry and prints its index.
  for (int i = 0; i < BOOK_KEY_TABLE_SIZE; ++i) ASSERT_EQ(BookKeyTable[i], generator()) << i;
}

TEST(BookKey, EmptyBoardGivesTheSideValue) {
  CPosition pos;
  ASSERT_TRUE(pos.SetFen("9/9/9/9/9/9/9/9/9/9 w"));
  EXPECT_EQ(BookKey(pos), 0xA0CE2AF90C452F58ULL);
  EXPECT_EQ(BookKeyMirror(pos), 0xA0CE2AF90C452F58ULL);
  ASSERT_TRUE(pos.SetFen("9/9/9/9/9/9/9/9/9/9 b"));
  // With black to move the side part is 0, so each single-piece case below sees its own table
  // entry alone.
  EXPECT_EQ(BookKey(pos), 0u);
}

TEST(BookKey, EachPieceAddsItsTableEntry) {
  // Book piece index: colour * 7 + king 0, advisor 1, elephant 2, horse 3, chariot 4, cannon 5, pawn 6.
  const struct {
    const char* fen;
    int index;
  } cases[] = {
      {"9/9/9/9/9/9/9/9/9/4K4 b", 0 * 256 + 199}, {"9/9/9/9/9/9/9/9/9/3A5 b", 1 * 256 + 198},
      {"9/9/9/9/9/9/9/9/9/2B6 b", 2 * 256 + 197}, {"9/9/9/9/9/9/9/9/9/1N7 b", 3 * 256 + 196},
      {"9/9/9/9/9/9/9/9/9/R8 b", 4 * 256 + 195},  {"9/9/9/9/9/9/9/1C7/9/9 b", 5 * 256 + 164},
      {"9/9/9/9/9/9/P8/9/9/9 b", 6 * 256 + 147},  {"4k4/9/9/9/9/9/9/9/9/9 b", 7 * 256 + 55},
      {"9/9/9/9/9/9/9/9/9/8r b", 11 * 256 + 203}, {"9/9/9/9/p8/9/9/9/9/9 b", 13 * 256 + 115},
  };
  // The squares in these cases rise by one per file to the right and fall by 16 per rank up. The
  // bottom rank runs from 195 on the a-file to 199 on the e-file, a pawn three ranks higher on the
  // a-file is 147, and the e-file on the top rank is 55.
  for (const auto& c : cases) {
    CPosition pos;
    ASSERT_TRUE(pos.SetFen(c.fen)) << c.fen;
    EXPECT_EQ(BookKey(pos), BookKeyTable[c.index]) << c.fen;
  }
}

TEST(BookKey, MirrorKeyIsTheKeyOfTheMirroredPosition) {
  for (std::string fen : {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1",
                          "3k5/4a4/9/p8/2b6/6N2/9/9/4A4/3AK1R2 w - - 0 1"}) {
    const CPosition pos = FromFen(fen);
    const CPosition mirrored = FromFen(MirrorFen(fen));
    // Neither board is symmetric left to right, so its mirror key must differ from its key.
    EXPECT_NE(BookKey(pos), BookKeyMirror(pos)) << fen;
    EXPECT_EQ(BookKeyMirror(pos), BookKey(mirrored)) << fen;
    // Mirroring twice gives the first board back, so each board's mirror key is the other board's
    // key.
    EXPECT_EQ(BookKeyMirror(mirrored), BookKey(pos)) << fen;
  }
}

TEST(BookKey, SymmetricPositionHasEqualKeys) {
  const CPosition pos = FromFen(kStartFen);
  // The test needs kStartFen's board to be symmetric left to right.
  EXPECT_EQ(BookKey(pos), BookKeyMirror(pos));
  // This board is written out with black to move, and its key must differ from the key of
  // kStartFen.
  EXPECT_NE(BookKey(pos), BookKey(FromFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b")));
}
