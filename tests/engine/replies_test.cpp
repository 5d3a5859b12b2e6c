/*
 * Tests the readers of engine output chunks. ParseBestMove takes the last best move and its ponder
 * move. ParseInfoLines counts search lines and appends a record (depth, score, bound, principal
 * variation with a space after each move) for each one that has a score. ParseSearchSpeed divides
 * nodes by time. ParseCurrMove takes the last move being searched.
 */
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
  // The failure messages use original, whatever ParseBestMove leaves in c.chunk.
  for (auto c : cases) {
    // Starting from "stale" shows that a found answer overwrites both outputs, including an empty
    // ponder.
    std::string move = "stale", ponder = "stale";
    const std::string original = c.chunk;
    EXPECT_EQ(ParseBestMove(c.chunk, move, ponder), c.found) << original;
    if (c.found) {
      EXPECT_EQ(move, c.move) << original;
      EXPECT_EQ(ponder, c.ponder) << original;
    }
  }
}

using Lines = std::vector<EngineInfoLine>;

Lines InfoLines(const std::string& chunk) {
  Lines lines;
  ParseInfoLines(chunk, lines);
  return lines;
}

TEST(ParseInfoLines, ReadsStrictUcciLines) {
  struct Case {
    std::string chunk;
    Lines expected;
  } cases[] = {
      {"info depth 8 score 28 pv h2e2 h9g7\n", {{8, 28, BOUND_EXACT, "h2e2 h9g7 "}}},
      {"info depth 12 score mate 3\n", {{12, MATE_SCORE, BOUND_EXACT, ""}}},
      {"info depth 12 score mate -2\n", {{12, -MATE_SCORE, BOUND_EXACT, ""}}},
      {"info depth 12 score mate 0\n", {{12, -MATE_SCORE, BOUND_EXACT, ""}}},
      {"info depth 12 score upperbound 57 pv a0a1\n", {{12, 57, BOUND_UPPER, "a0a1 "}}},
      {"info depth 12 score lowerbound -5 pv a0a1\n", {{12, -5, BOUND_LOWER, "a0a1 "}}},
      {"info depth 3 score x pv a0a1\n", {{3, -1, BOUND_EXACT, "a0a1 "}}},
      {"info currmove h2e2\ninfo nodes 5\nreadyok\nbestmove h2e2\n", {}},
      {"info depth 1 score 5 pv h2e2\r\n\r\ninfo depth 2 score 7 pv h2e2 h9g7\r\n",
       {{1, 5, BOUND_EXACT, "h2e2 "}, {2, 7, BOUND_EXACT, "h2e2 h9g7 "}}},
  };
  for (const auto& c : cases) EXPECT_EQ(InfoLines(c.chunk), c.expected) << c.chunk;
}

// Every score a reader takes lies within the mate range, so that negating it stays defined.
TEST(ParseInfoLines, ClampsScoresToTheMateRange) {
  struct Case {
    std::string score;
    int expected;
    int expectedBound;  // after "upperbound" or "lowerbound", read by a laxer number rule
  } cases[] = {
      {"-2147483648", -MATE_SCORE, -MATE_SCORE},
      {"2147483647", MATE_SCORE, MATE_SCORE},
      {"30001", MATE_SCORE, MATE_SCORE},
      {"-30001", -MATE_SCORE, -MATE_SCORE},
      {"29999", 29999, 29999},
      {"-29999", -29999, -29999},
      {"30000", MATE_SCORE, MATE_SCORE},
      {"garbage", -1, 0},
  };
  for (const auto& c : cases)
    for (const std::string form : {"score ", "score cp ", "score upperbound ", "score lowerbound "}) {
      const std::string line = "info depth 9 " + form + c.score + " pv a0a1\n";
      const Lines lines = InfoLines(line);
      ASSERT_EQ(lines.size(), 1u) << line;
      EXPECT_EQ(lines[0].score, form.ends_with("bound ") ? c.expectedBound : c.expected) << line;
    }
}

TEST(ParseInfoLines, ReadsFairyStockfishLines) {
  // The bound word may follow the number, as in "score cp -188 lowerbound", and unknown fields are
  // skipped; the "info string" line gives no record.
  const std::string chunk =
      "info depth 8 seldepth 10 multipv 1 score cp 258 nodes 10886 nps 205396 tbhits 0 time 53 pv c0e2 g9i7 h0g2\n"
      "info depth 11 seldepth 17 multipv 1 score cp -188 lowerbound nodes 98419 nps 194503 time 506 pv b9c7\n"
      "info depth 20 seldepth 3 multipv 1 score mate -2 nodes 900 nps 90000 time 10 pv a0a1 e9e8\n"
      "info string NNUE evaluation using xiangqi.nnue enabled\n";
  EXPECT_EQ(InfoLines(chunk), (Lines{{8, 258, BOUND_EXACT, "c0e2 g9i7 h0g2 "},
                                     {11, -188, BOUND_LOWER, "b9c7 "},
                                     {20, -MATE_SCORE, BOUND_EXACT, "a0a1 e9e8 "}}));
}

// Progress lines without a score are counted as search lines but give no record, and hide
// none of the chunk's evaluations.
TEST(ParseInfoLines, LinesWithoutAScoreAreSearchLinesButNoRecords) {
  struct Case {
    std::string chunk;
    int searchLines;
    Lines expected;
  } cases[] = {
      {"info depth 5\n", 1, {}},
      {"info depth 7 currmove h2e2 currmovenumber 3\n", 1, {}},
      {"info depth 16 seldepth 20 multipv 1 score cp 126 nodes 5 pv c6c5 h2e2\n"
       "info depth 16 currmove c6c5 currmovenumber 1\n"
       "info depth 17 seldepth 21 multipv 1 score cp 138 nodes 9 pv c6c5\n",
       3,
       {{16, 126, BOUND_EXACT, "c6c5 h2e2 "}, {17, 138, BOUND_EXACT, "c6c5 "}}},
      {"info currmove h2e2\ninfo nodes 5\nreadyok\n", 0, {}},
      {"info depth 12 score mate 3\n", 1, {{12, MATE_SCORE, BOUND_EXACT, ""}}},
  };
  for (const auto& c : cases) {
    Lines lines;
    EXPECT_EQ(ParseInfoLines(c.chunk, lines), c.searchLines) << c.chunk;
    EXPECT_EQ(lines, c.expected) << c.chunk;
  }
}

TEST(ParseInfoLines, AppendsToTheList) {
  // Existing entries stay, and the new record comes after them.
  Lines lines{{1, 2, BOUND_EXACT, "a0a1 "}};
  ParseInfoLines("info depth 4 score 3 pv b0c2\n", lines);
  EXPECT_EQ(lines, (Lines{{1, 2, BOUND_EXACT, "a0a1 "}, {4, 3, BOUND_EXACT, "b0c2 "}}));
}

TEST(ParseSearchSpeed, DividesNodesByTimeOfTheLastTimedLine) {
  struct Case {
    std::string chunk;
    int speed;
  } cases[] = {
      {"info time 250 nodes 1000000\n", 4000},
      {"info time 0 nodes 5000\n", 0},
      {"info time 50\n", 0},
      {"info nodes 1000 time 50\n", 20},
      {"info depth 8 seldepth 10 multipv 1 score cp 258 nodes 10886 nps 205396 tbhits 0 time 53 pv c0e2\n", 205},
      {"info depth 9 nodes 3000000000 time 1000 pv h2e2\n", 3000000},
      {"info time 100 nodes 1000\ninfo depth 9 currmove h2e2\n", 10},
      {"info time 100 nodes 1000\ninfo time 10 nodes 1000\n", 100},
      {"bestmove h2e2\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSearchSpeed(c.chunk), c.speed) << c.chunk;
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
