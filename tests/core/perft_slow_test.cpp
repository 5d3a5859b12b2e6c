/*
 * Counts the leaf nodes five plies deep from the start position.
 */
#include <gtest/gtest.h>

#include "board_text.h"
#include "perft.h"

TEST(PerftSlow, StartPositionDepth5) {
  CPosition pos = FromFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
  EXPECT_EQ(Perft(pos, 5), 133312995u);
}
