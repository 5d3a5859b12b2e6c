#include <gtest/gtest.h>

#include "ucci_replies.h"

namespace {

TEST(ParseBestMove, ReadsTheLastBestMoveAndItsPonderMove) {
  struct Case {
    std::string chunk;
    bool found;
    std::string move, ponder;
  } cases[] = {
      {"bestmove h2e2 ponder h9g7\n", true, "h2e2", "h9g7"},
      {"bestmove h2e2 ponder (none)\n", true, "h2e2", ""},
      {"bestmove h2e2 draw\n", true, "h2e2", ""},
      {"bestmove h2e2\r\n", true, "h2e2", ""},
      {"bestmove h2e2 ponder h9g7\nbestmove b0c2 ponder b9c7\n", true, "b0c2", "b9c7"},
      {"bestmove   \n", true, "", ""},
      {"bestmove (none)\n", false, "", ""},
      {"nobestmove\n", false, "", ""},
      {"NoBestMove\n", false, "", ""},
      {"bestmove", false, "", ""},
      {"info depth 3 score 5 pv h2e2\n", false, "", ""},
  };
  for (auto c : cases) {
    std::string move = "stale", ponder = "stale";
    const std::string original = c.chunk;
    EXPECT_EQ(ParseBestMove(c.chunk, move, ponder), c.found) << original;
    if (c.found) {
      EXPECT_EQ(move, c.move) << original;
      EXPECT_EQ(ponder, c.ponder) << original;
    }
  }
}

TEST(ParseCurrMove, ReadsTheMoveAfterTheLastCurrmove) {
  struct Case {
    std::string chunk, move;
  } cases[] = {
      {"info currmove h2e2 currmovenumber 3\n", "h2e2"},
      {"info depth 12 currmove h2e2 currmovenumber 1\ninfo depth 12 currmove b0c2 currmovenumber 2\n", "b0c2"},
      {"info currmovenumber 3\n", ""},
      {"info depth 3 score 5 pv h2e2\n", ""},
      {"info currmove", ""},
  };
  for (auto c : cases) {
    const std::string original = c.chunk;
    EXPECT_EQ(ParseCurrMove(c.chunk), c.move) << original;
  }
}

}  // namespace
