/*
 * Checks over 1000 draws that RandomInt(n) yields every integer between 0 and n inclusive, for
 * positive, zero and negative n.
 */
#include "random_int.h"

#include <gtest/gtest.h>

#include <set>

TEST(RandomInt, StaysInRangeAndCoversIt) {
  for (int n : {0, 5, -3}) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(RandomInt(n));
    int lo = std::min(0, n), hi = std::max(0, n);
    EXPECT_EQ(*seen.begin(), lo) << n;
    EXPECT_EQ(*seen.rbegin(), hi) << n;
    EXPECT_EQ(int(seen.size()), hi - lo + 1) << n;
  }
}
