// The engine thread with a real engine: Debian's fairy-stockfish, which speaks UCCI.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_thread_fixture.h"
#include "no_child_left.h"
#include "notation.h"
#include "ucci_replies.h"

namespace {

// The executable the test launches; the failure message at Launch names the script that installs
// it.
const std::string kEngine = "/usr/games/fairy-stockfish";
const std::string kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";
// The trailing space lets " moves " plus this string be followed directly by one more move.
const std::string kMoves = "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2 c6c5 b2b6 h7h3 ";
// A short time and depth keep the real search brief.
const std::string kTime = "movetime 300 depth 8";

// Whether the moves and then `move` can all be played from the start position.
bool IsLegalAfterTheMoves(const std::string& move) {
  CPosition position;
  // With an empty move this checks the moves alone, which the test asserts before launching.
  return position.SetFen(kStartFen) && PlayIccsLine(position, kMoves + move, false, [](const CPosition&, Move) {});
}

using FairyStockfishTest = EngineThreadTest;

TEST_F(FairyStockfishTest, PlaysALegalMoveAndStopsOnRequest) {
  ASSERT_TRUE(IsLegalAfterTheMoves(""));
  ASSERT_EQ(param.engine->Launch(kEngine), 0) << "scripts/deps.sh installs fairy-stockfish";
  ASSERT_EQ(thread.Start(param), 0);
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_UCCIOK));

  Request([](AiGameState& g) {
    g.engineSide = RED;
    // Red plays and is to move with no previous position, so a think goes out and a best move
    // comes back.
    g.search = {kStartFen + " moves " + kMoves, RED, kTime, {}, MOVE_NONE};
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_BESTMOVE));
  // The best move travels in wParam.
  const Move best = Move(sink.Messages().back().wParam);
  EXPECT_TRUE(IsLegalAfterTheMoves(MoveToIccs(best))) << MoveToIccs(best);

  std::vector<EngineInfoLine> lines;
  int speed = 0;
  for (const RecordedMessage& m : sink.Messages()) {
    if (m.message != WM_ENGINE_INFO) continue;
    ParseInfoLines(m.text, lines);
    // The highest speed over all INFO chunks is kept, since not every chunk has a timed line.
    speed = std::max(speed, ParseSearchSpeed(m.text));
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_GT(lines.back().depth, 0);
  EXPECT_FALSE(lines.back().principalVariation.empty());
  EXPECT_GT(speed, 0);

  // Counting first lets the wait below target an INFO chunk that comes only after the analysis
  // request.
  const auto infoBefore = sink.Count(WM_ENGINE_INFO);
  Request([](AiGameState& g) {
    g.engineSide = NO_COLOR;
    g.analysis = true;
    g.search = {kStartFen + " moves " + kMoves, RED, kTime, {}, MOVE_NONE};
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_INFO, infoBefore + 1)) << "the analysis has started";
  // The analysis ends with the stop, as the end of a game ends it.
  Request([&](AiGameState& g) {
    g.analysis = false;
    g.stopRequest = true;
    // With notify set, the thread answers with WM_ENGINE_IDLE once it has handled this request,
    // which the next line waits for.
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  // The one best move is the think's; the analysis, stopped without F5, adds none.
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 1) << "the stopped analysis plays no move";
  EXPECT_EQ(State(), EngineState::Idle);

  thread.Stop();
  param.engine->Quit();
  // Stopping the thread and quitting the engine must leave no child process behind.
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
