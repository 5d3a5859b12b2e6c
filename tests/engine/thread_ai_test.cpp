#include "thread_ai.h"

#include <gtest/gtest.h>

#include <future>

#include "blocking_message_sink.h"
#include "fake_engine.h"
#include "no_child_left.h"
#include "notation.h"
#include "recording_sink.h"
#include "ucci_engine.h"

namespace {

const std::string kFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";
const std::string kTime = "movetime 1000 depth 8";
const std::string kStrict = "strict";
const std::string kReadyokFirst = "--readyok-first";

Move M(const char* text) { return MoveFromIccs(text); }

class ThreadAiTest : public testing::Test {
 protected:
  void SetUp() override {
    param.engine = std::make_shared<CUcciEngine>();
    param.events = std::make_shared<ThreadEvents>();
    param.mainWindow = &sink;
  }
  void TearDown() override {
    thread.Stop();
    param.engine->Quit();
  }

  // Starts the thread on a fake engine with options and waits for its handshake.
  void Start(std::vector<std::string> options) {
    std::erase(options, kStrict);
    ASSERT_EQ(param.engine->Launch(dir.AddEngine("fake", options)), 0);
    ASSERT_EQ(thread.Start(param), 0);
    ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_UCCIOK));
  }

  // Writes requests as the frame does: under the lock, then the wake.
  template <typename Change>
  void Request(Change change) {
    {
      std::unique_lock lock(param.lock);
      change(param.game);
    }
    (*param.events)[EVENT_AI_WAKE].Set();
  }
  void Position(AiGameState& game, const std::string& position, Color toMove) {
    game.search = {position, toMove, kTime};
  }
  void EngineToMove() {
    Request([&](AiGameState& g) {
      g.engineSide = RED;
      Position(g, kFen, RED);
    });
  }

  // Waits until `count` INFO chunks hold text.
  bool WaitForInfo(const std::string& text, int count = 1) {
    return sink.WaitFor(
        [&](const RecordedMessage& m) { return m.message == WM_ENGINE_INFO && m.text.find(text) != std::string::npos; },
        count);
  }
  bool WaitForBestMove(Move move) {
    return sink.WaitFor([&](const RecordedMessage& m) { return m.message == WM_ENGINE_BESTMOVE && m.wParam == move; });
  }
  int State() {
    std::shared_lock lock(param.lock);
    return param.engineState;
  }
  // Everything the engine received, complete once the thread and the engine have ended.
  std::string Received() {
    thread.Stop();
    param.engine->Quit();
    return dir.Received("fake");
  }

  FakeEngineDir dir;
  AiThreadParam param;
  RecordingSink sink{param};
  CThreadAi thread;
};

TEST_F(ThreadAiTest, ReportsTheHandshakeAndDoesNothingOnAnEmptyWake) {
  Start({});
  const auto messages = sink.Messages();
  const auto ucciok = std::find_if(messages.begin(), messages.end(),
                                   [](const RecordedMessage& m) { return m.message == WM_ENGINE_UCCIOK; });
  ASSERT_NE(ucciok, messages.begin());
  EXPECT_EQ(std::prev(ucciok)->message, WM_ENGINE_INFO) << "the chunk comes first";
  EXPECT_NE(ucciok->text.find("id name Fake Engine"), std::string::npos);

  Request([](AiGameState&) {});
  Request([&](AiGameState& g) { g.stopRequest = true; });
  {
    std::unique_lock lock(param.lock);
    param.notify = true;
  }
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(Received(), "ucci\nisready\nstop\nisready\nquit\n");
}

TEST_F(ThreadAiTest, PlaysWhenItIsToMoveAndWritesQueuedOptionsFirst) {
  Start({});
  Request([&](AiGameState& g) {
    g.engineSide = RED;
    Position(g, kFen, RED);
    param.queuedLines = {"setoption threads 4", "setoption hash 256"};
  });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  EXPECT_EQ(sink.Messages().back().engineState, ENGINE_IDLE);
  {
    std::shared_lock lock(param.lock);
    EXPECT_EQ(param.expectedReply, M("h9g7"));
    EXPECT_TRUE(param.queuedLines.empty());
  }
  EXPECT_EQ(Received(), "ucci\nisready\nsetoption threads 4\nsetoption hash 256\nposition fen " + kFen + "\ngo " +
                            kTime + "\nquit\n");
}

// Engines that answer in awkward pieces still have their best move taken, once.
class AwkwardOutputTest : public ThreadAiTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(AwkwardOutputTest, TakesTheBestMoveOnce) {
  Start(GetParam());
  EngineToMove();
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 1);
  for (const RecordedMessage& m : sink.Messages()) {
    if (m.message != WM_ENGINE_INFO) continue;
    EXPECT_LT(m.text.size(), ENGINE_BUFFER_SIZE);
    EXPECT_EQ(m.text.back(), '\n') << "chunks hold whole lines";
    EXPECT_EQ(m.text.find("bestmove"), std::string::npos) << "the taken answer is no output";
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, AwkwardOutputTest,
                         testing::Values(std::vector<std::string>{"--split", "--delay", "30"},
                                         std::vector<std::string>{"--flood", "200000"},
                                         std::vector<std::string>{"--split", "--flood", "20000", "--delay", "30"}));

TEST_F(ThreadAiTest, AWakeWithoutRequestWhileThinkingKeepsTheBestMove) {
  Start({"--delay", "300"});
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  Request([&](AiGameState&) { param.queuedLines = {"setoption clear_hash "}; });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  {
    std::shared_lock lock(param.lock);
    EXPECT_EQ(param.queuedLines.size(), 1u) << "no option line while the engine thinks";
  }
  Request([&](AiGameState& g) {
    g.stopRequest = true;
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  const std::string received = Received();
  EXPECT_NE(received.find("go " + kTime + "\nsetoption clear_hash \nstop\nisready\n"), std::string::npos)
      << "queued lines go out first once the engine is idle: " << received;
}

// Engines that answer "stop" before "isready" and engines that answer "readyok" first, as
// real engines do.
class StopTest : public ThreadAiTest, public testing::WithParamInterface<std::string> {};

TEST_P(StopTest, StopWithoutAcceptDropsTheAnswerAndTheNextSearchGetsItsOwn) {
  Start({GetParam(), "--infinite", "--move", "h2e2,b0c2"});
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  (*param.events)[EVENT_AI_STOPPED].Reset();
  Request([&](AiGameState& g) {
    g.stopRequest = true;
    g.takeBackRequest = true;
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(State(), ENGINE_IDLE);
  EXPECT_TRUE((*param.events)[EVENT_AI_STOPPED].Wait(std::chrono::milliseconds(0)));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 0);

  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("b0c2")));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 1);
}

TEST_P(StopTest, MoveNowTakesTheStoppedSearchsAnswer) {
  Start({GetParam(), "--infinite"});
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  EXPECT_EQ(State(), ENGINE_IDLE);
}

TEST_P(StopTest, PonderMissStopsAndSearchesTheNewPosition) {
  Start({GetParam(), "--move", "h2e2,b0c2,c3c4"});
  Request([&](AiGameState& g) {
    g.engineSide = RED;
    g.ponder = true;
    Position(g, kFen, RED);
  });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  Request([&](AiGameState& g) { Position(g, kFen + " moves h2e2 ", BLACK); });
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  Request([&](AiGameState& g) {
    g.lastMove = M("b9c7");
    Position(g, kFen + " moves h2e2 b9c7 ", RED);
  });
  ASSERT_TRUE(WaitForBestMove(M("c3c4")));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 2) << "the pondering search's answer is dropped";
  const std::string received = Received();
  EXPECT_NE(received.find("position fen " + kFen + " moves h2e2 h9g7\ngo ponder " + kTime +
                          "\nstop\nisready\nposition fen " + kFen + " moves h2e2 b9c7 \ngo " + kTime + "\n"),
            std::string::npos)
      << received;
}

INSTANTIATE_TEST_SUITE_P(Engines, StopTest, testing::Values(kStrict, kReadyokFirst));

TEST_F(ThreadAiTest, PonderHitTurnsThePonderSearchIntoTheMove) {
  Start({"--move", "h2e2,b0c2"});
  Request([&](AiGameState& g) {
    g.engineSide = RED;
    g.ponder = true;
    Position(g, kFen, RED);
  });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  Request([&](AiGameState& g) { Position(g, kFen + " moves h2e2 ", BLACK); });
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  EXPECT_EQ(State(), ENGINE_PONDERING);
  Request([&](AiGameState& g) {
    g.lastMove = M("h9g7");
    Position(g, kFen + " moves h2e2 h9g7 ", RED);
  });
  ASSERT_TRUE(WaitForBestMove(M("b0c2")));
  const std::string received = Received();
  EXPECT_NE(received.find("position fen " + kFen + " moves h2e2 h9g7\ngo ponder " + kTime + "\nponderhit\nquit\n"),
            std::string::npos)
      << received;
}

TEST_F(ThreadAiTest, AnalysisRestartsOnEachMoveWithoutAReply) {
  Start({});
  {
    std::unique_lock lock(param.lock);
    param.expectedReply = M("h9g7");
  }
  Request([&](AiGameState& g) {
    g.analysis = true;
    Position(g, kFen, RED);
  });
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  (*param.events)[EVENT_AI_STOPPED].Reset();
  Request([&](AiGameState& g) {
    g.lastMove = M("h2e2");
    Position(g, kFen + " moves h2e2 ", BLACK);
  });
  ASSERT_TRUE((*param.events)[EVENT_AI_STOPPED].Wait(kWaitLimit));
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  EXPECT_EQ(State(), ENGINE_PONDERING);
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 0);
  EXPECT_EQ(Received(), "ucci\nisready\nposition fen " + kFen + "\ngo ponder " + kTime +
                            "\nstop\nisready\nposition fen " + kFen + " moves h2e2 \ngo ponder " + kTime + "\nquit\n");
}

class NoMoveTest : public ThreadAiTest, public testing::WithParamInterface<std::string> {};

TEST_P(NoMoveTest, AnAnswerWithoutAMoveIsOutputAndTheEngineStaysThinking) {
  Start({"--answer", GetParam()});
  EngineToMove();
  ASSERT_TRUE(WaitForInfo(GetParam()));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 0);
  EXPECT_EQ(State(), ENGINE_THINKING);
  Request([&](AiGameState& g) {
    g.stopRequest = true;
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(State(), ENGINE_IDLE);
}

INSTANTIATE_TEST_SUITE_P(Answers, NoMoveTest, testing::Values("nobestmove", "bestmove (none)"));

TEST_F(ThreadAiTest, AnEngineThatDiesIsReportedAndTheThreadGoesOn) {
  Start({"--die-on-go"});
  EngineToMove();
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_EXITED));
  EXPECT_EQ(State(), ENGINE_IDLE);
  EXPECT_EQ(sink.Count(WM_ENGINE_EXITED), 1);
  Request([&](AiGameState& g) {
    g.stopRequest = true;
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE)) << "a stop of a dead engine completes";
  param.engine->Quit();
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(ThreadAiTest, AStopRequestedWhileTheFrameHandlesIdleIsKept) {
  Start({});
  int idles = 0;
  sink.onMessage = [&](const RecordedMessage& m) {
    if (m.message != WM_ENGINE_IDLE || ++idles > 1) return;
    Request([&](AiGameState& g) {
      g.stopRequest = true;
      param.notify = true;
    });
  };
  Request([&](AiGameState& g) {
    g.stopRequest = true;
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE, 2));
}

TEST_F(ThreadAiTest, FollowsAnEngineSwitch) {
  Start({});
  ASSERT_EQ(StartUcciEngine(*param.engine, dir.AddEngine("second", {"--move", "c3c4"})), 0);
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_UCCIOK, 2));
  EngineToMove();
  ASSERT_TRUE(WaitForBestMove(M("c3c4")));
}

TEST_F(ThreadAiTest, StopJoinsEvenWhenTheFrameNeverAnswers) {
  std::promise<void> posted;
  bool once = false;
  CBlockingMessageSink deadWindow(
      [&](std::function<void()>) {
        if (!std::exchange(once, true)) posted.set_value();
      },
      [](unsigned, std::uintptr_t, std::intptr_t) {});
  param.mainWindow = &deadWindow;
  ASSERT_EQ(param.engine->Launch(dir.AddEngine("fake")), 0);
  ASSERT_EQ(thread.Start(param), 0);
  posted.get_future().wait();
  deadWindow.Close();
  EXPECT_EQ(thread.Stop(), 0);
  EXPECT_TRUE(thread.IsStopped());
  EXPECT_EQ(thread.GetState(), THREAD_STOPPED);
  EXPECT_TRUE((*param.events)[EVENT_AI_ENDED].Wait(std::chrono::milliseconds(0)));
}

}  // namespace
