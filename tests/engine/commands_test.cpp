/*
 * Checks the text builders of UCCI commands and the time helpers: setoption lines, engine position
 * strings with an expected reply, go time parameters, remaining game time in milliseconds, and the
 * coloured HTML of the engine log.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine_log.h"
#include "go_time_params.h"
#include "notation.h"
#include "ucci_commands.h"

namespace {

TEST(BuildSetOptionCommand, WritesEachKind) {
  EXPECT_EQ(BuildSetOptionCommand(SETOPTION_THREADS, 4), "setoption threads 4");
  EXPECT_EQ(BuildSetOptionCommand(SETOPTION_HASH, 256), "setoption hash 256");
  // clear_hash ignores its value, and an unknown kind (7) yields a bare "setoption ".
  EXPECT_EQ(BuildSetOptionCommand(SETOPTION_CLEAR_HASH, 99), "setoption clear_hash ");
  EXPECT_EQ(BuildSetOptionCommand(7, 1), "setoption ");
}

// The reply follows " moves " on a bare FEN, or replaces the trailing space of an existing move
// list; MOVE_NONE, MOVE_NULL or withReply false leave the position unchanged.
TEST(BuildEnginePosition, AppendsTheExpectedReplyOnlyWhenAsked) {
  const std::string fen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1";
  const Move reply = MoveFromIccs("h9g7");
  struct Case {
    std::string position;
    bool withReply;
    Move expected;
    std::string result;
  } cases[] = {
      {fen, true, reply, fen + " moves h9g7"},
      {fen + " moves h2e2 ", true, reply, fen + " moves h2e2 h9g7"},
      {fen + " moves h2e2 ", false, reply, fen + " moves h2e2 "},
      {fen, true, MOVE_NONE, fen},
      {fen, true, MOVE_NULL, fen},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildEnginePosition(c.position, c.withReply, c.expected), c.result) << c.position;
}

TEST(BuildGoTimeParams, GameTimeAndTimePerMove) {
  const TimeLimitValues game{TIME_PER_GAME, 15, 22, 5, 3};
  const TimeLimitValues perMove{TIME_PER_MOVE, 15, 22, 5, 3};
  // Five minutes of game time give 300000 ms, and a 3 s increment gives 3000.
  EXPECT_EQ(BuildGoTimeParams(game, 0, 0), "time 300000 increment 3000");
  // 10 plies and 20000 ms used: 300000 + 10 × 3000 ÷ 2 − 20000 = 295000.
  EXPECT_EQ(BuildGoTimeParams(game, 10, 20000), "time 295000 increment 3000");
  // Per move, the limits become 15 s of move time and depth 22.
  EXPECT_EQ(BuildGoTimeParams(perMove, 10, 20000), "movetime 15000 depth 22");
}

TEST(GetRemainingTimeMs, HasAFloorAndDoesNotOverflow) {
  struct Case {
    TimeLimitValues limits;
    int plies;
    std::int64_t used;
    std::int64_t expected;
  } cases[] = {
      {{TIME_PER_GAME, 0, 0, 1, 0}, 0, 59500, 1000},
      {{TIME_PER_GAME, 0, 0, 1, 0}, 0, 58999, 1001},
      {{TIME_PER_GAME, 0, 0, 1, 0}, 0, 90000, 1000},
      {{TIME_PER_GAME, 0, 0, 1, 2}, 3, 0, 63000},
      // Long games with big increments pass the range of a 32-bit millisecond count.
      {{TIME_PER_GAME, 0, 0, 1440, 3600}, 2000, 0, 3600000000LL + 86400000LL},
      {{TIME_PER_GAME, 0, 0, 1440, 0}, 0, std::int64_t{INT_MAX} + 1, 1000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetRemainingTimeMs(c.limits, c.plies, c.used), c.expected) << c.plies << " plies, used " << c.used;
}

TEST(FormatEngineLogHtml, ColoursAndLineBreaks) {
  // Sent text is red and received text blue; each LF becomes <br/>, while a CR stays in the text.
  EXPECT_EQ(FormatEngineLogHtml("ucci\n", true), "<font color=red>ucci<br/></font>");
  EXPECT_EQ(FormatEngineLogHtml("stop\nisready\n", true), "<font color=red>stop<br/>isready<br/></font>");
  EXPECT_EQ(FormatEngineLogHtml("readyok\r\nbestmove", false), "<font color=blue>readyok\r<br/>bestmove</font>");
}

}  // namespace
