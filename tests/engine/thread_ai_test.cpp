#include "thread_ai.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <utility>

#include "blocking_message_sink.h"
#include "engine_thread_fixture.h"
#include "fake_engine.h"
#include "no_child_left.h"
#include "notation.h"
#include "ucci_engine.h"

namespace {

const std::string kFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";
const std::string kTime = "movetime 1000 depth 8";

Move M(const char* text) { return MoveFromIccs(text); }

class ThreadAiTest : public EngineThreadTest {
 protected:
  // Starts the thread on a fake engine with options and waits for its handshake.
  // Every fake engine here complains of a search sent while it still searches.
  void Start(std::vector<std::string> options) {
    options.insert(options.end(), {"--complaints", dir.Path("complaints")});
    ASSERT_EQ(param.engine->Launch(dir.AddEngine("fake", options)), 0);
    ASSERT_EQ(thread.Start(param), 0);
    ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_UCCIOK));
  }

  void Position(AiGameState& game, const std::string& position, Color toMove) {
    game.search = {position, toMove, kTime, {}, MOVE_NONE};
  }
  // The shown position is previous after played.
  void Position(AiGameState& game, const std::string& previous, const char* played, Color toMove) {
    game.search = {previous + (previous.find(" moves ") == std::string::npos ? " moves " : "") + played + " ", toMove,
                   kTime, previous, M(played)};
  }
  void EngineToMove() {
    Request([&](AiGameState& g) {
      g.engineSide = RED;
      Position(g, kFen, RED);
    });
  }

  // The engine plays red with pondering on: it answers h2e2 expecting h9g7, then ponders on
  // that reply while black is to move.
  void PonderAfterTheFirstMove() {
    Request([&](AiGameState& g) {
      g.engineSide = RED;
      g.ponder = true;
      Position(g, kFen, RED);
    });
    ASSERT_TRUE(WaitForBestMove(M("h2e2")));
    Request([&](AiGameState& g) { Position(g, kFen, "h2e2", BLACK); });
    ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  }
  void OpponentPlays(const char* move) {
    Request([&](AiGameState& g) {
      g.lastMove = M(move);
      Position(g, kFen + " moves h2e2 ", move, RED);
    });
  }

  // Waits until `count` INFO chunks hold text.
  bool WaitForInfo(const std::string& text, int count = 1) {
    return sink.WaitFor(
        [&](const RecordedMessage& m) { return m.message == WM_ENGINE_INFO && m.text.find(text) != std::string::npos; },
        count);
  }
  bool WaitForSwitch(bool taken) {
    return sink.WaitFor([&](const RecordedMessage& m) { return m.message == WM_ENGINE_SWITCHED && m.wParam == taken; });
  }
  bool WaitForBestMove(Move move) {
    return sink.WaitFor([&](const RecordedMessage& m) { return m.message == WM_ENGINE_BESTMOVE && m.wParam == move; });
  }
  // Everything the engine received, complete once the thread and the engine have ended.
  std::string Received() {
    thread.Stop();
    param.engine->Quit();
    return dir.Received("fake");
  }

  void TearDown() override {
    EngineThreadTest::TearDown();
    std::ifstream complaints(dir.Path("complaints"));
    EXPECT_FALSE(complaints.is_open()) << std::string(std::istreambuf_iterator<char>(complaints), {});
  }

  FakeEngineDir dir;
};

TEST_F(ThreadAiTest, ReportsTheHandshakeAndDoesNothingOnAnEmptyWake) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  const auto messages = sink.Messages();
  const auto ucciok = std::find_if(messages.begin(), messages.end(),
                                   [](const RecordedMessage& m) { return m.message == WM_ENGINE_UCCIOK; });
  ASSERT_NE(ucciok, messages.begin());
  EXPECT_EQ(std::prev(ucciok)->message, WM_ENGINE_INFO) << "the chunk comes first";
  EXPECT_NE(ucciok->text.find("id name Fake Engine"), std::string::npos);

  Request([](AiGameState&) {});
  RequestStopWithNotice();
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(Received(), "ucci\nisready\nstop\nisready\nquit\n");
}

TEST_F(ThreadAiTest, PlaysWhenItIsToMoveAndWritesQueuedOptionsFirst) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  Request([&](AiGameState& g) {
    g.engineSide = RED;
    Position(g, kFen, RED);
    param.queuedLines = {"setoption threads 4", "setoption hash 256"};
  });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  EXPECT_EQ(sink.Messages().back().engineState, EngineState::Idle);
  {
    std::shared_lock lock(param.lock);
    EXPECT_EQ(param.searches.GuessFor(kFen, M("h2e2")), M("h9g7"));
    EXPECT_TRUE(param.queuedLines.empty());
  }
  EXPECT_EQ(Received(), "ucci\nisready\nsetoption threads 4\nsetoption hash 256\nposition fen " + kFen + "\ngo " +
                            kTime + "\nquit\n");
}

// Engines that answer in awkward pieces still have their best move taken, once.
class AwkwardOutputTest : public ThreadAiTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(AwkwardOutputTest, TakesTheBestMoveOnce) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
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
  ASSERT_NO_FATAL_FAILURE(Start({"--delay", "300"}));
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  Request([&](AiGameState&) { param.queuedLines = {"setoption clear_hash "}; });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  {
    std::shared_lock lock(param.lock);
    EXPECT_EQ(param.queuedLines.size(), 1u) << "no option line while the engine thinks";
  }
  RequestStopWithNotice();
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  const std::string received = Received();
  EXPECT_NE(received.find("go " + kTime + "\nsetoption clear_hash \nstop\nisready\n"), std::string::npos)
      << "queued lines go out first once the engine is idle: " << received;
}

// Engines that answer "stop" before "isready", that answer "readyok" first, and that answer
// "readyok" at once but the stop only seconds later, as a real engine busy with its hash does:
// longer than any wait of the engine thread but the one after which it counts an engine as hung.
struct StopEngine {
  const char* name;
  std::vector<std::string> options;
};

void PrintTo(const StopEngine& engine, std::ostream* out) { *out << engine.name; }

class StopTest : public ThreadAiTest, public testing::WithParamInterface<StopEngine> {
 protected:
  void StartWith(std::vector<std::string> options) {
    options.insert(options.begin(), GetParam().options.begin(), GetParam().options.end());
    Start(options);
  }
};

TEST_P(StopTest, StopWithoutAcceptDropsTheAnswerAndTheNextSearchGetsItsOwn) {
  ASSERT_NO_FATAL_FAILURE(StartWith({"--infinite", "--move", "h2e2,b0c2"}));
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  (*param.events)[EVENT_AI_STOPPED].Reset();
  RequestStopWithNotice();
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(State(), EngineState::Idle);
  EXPECT_TRUE((*param.events)[EVENT_AI_STOPPED].Wait(std::chrono::milliseconds(0)));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 0);
  // The frame hears of the end of the search, with the engine idle, before the notice.
  const auto messages = sink.Messages();
  const auto idle = std::find_if(messages.begin(), messages.end(),
                                 [](const RecordedMessage& m) { return m.message == WM_ENGINE_IDLE; });
  ASSERT_NE(idle, messages.begin());
  EXPECT_EQ(std::prev(idle)->message, WM_ENGINE_STATE);
  EXPECT_EQ(std::prev(idle)->engineState, EngineState::Idle);

  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("b0c2")));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 1);
}

TEST_P(StopTest, MoveNowTakesTheStoppedSearchsAnswer) {
  ASSERT_NO_FATAL_FAILURE(StartWith({"--infinite"}));
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  EXPECT_EQ(State(), EngineState::Idle);
}

// Requests that share one wake while the engine thinks: a think no longer the game's is
// stopped and its answer dropped; the engine's side to move is searched again.
TEST_P(StopTest, AThinkLeftBehindByOneWakeIsStoppedUnanswered) {
  ASSERT_NO_FATAL_FAILURE(StartWith({"--infinite", "--move", "h2e2,b0c2"}));
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  // F2 off and F3 on in one wake: the engine plays black, red is to move.
  Request([&](AiGameState& g) {
    g.engineSide = BLACK;
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(State(), EngineState::Idle);
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 0);

  // The engine plays red again, but the game moved on while it thought.
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  Request([&](AiGameState& g) { Position(g, kFen + " moves h2e2 h9g7 ", RED); });
  ASSERT_TRUE(WaitForInfo("info depth 1", 3));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_BESTMOVE));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 1);
  const std::string received = Received();
  EXPECT_NE(
      received.find("stop\nisready\nposition fen " + kFen + " moves h2e2 h9g7 \ngo " + kTime + "\nstop\nisready\n"),
      std::string::npos)
      << received;
}

TEST_P(StopTest, PonderMissStopsAndSearchesTheNewPosition) {
  ASSERT_NO_FATAL_FAILURE(StartWith({"--move", "h2e2,b0c2,c3c4"}));
  ASSERT_NO_FATAL_FAILURE(PonderAfterTheFirstMove());
  OpponentPlays("b9c7");
  ASSERT_TRUE(WaitForBestMove(M("c3c4")));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 2) << "the pondering search's answer is dropped";
  const std::string received = Received();
  EXPECT_NE(received.find("position fen " + kFen + " moves h2e2 h9g7\ngo ponder " + kTime +
                          "\nstop\nisready\nposition fen " + kFen + " moves h2e2 b9c7 \ngo " + kTime + "\n"),
            std::string::npos)
      << received;
}

INSTANTIATE_TEST_SUITE_P(Engines, StopTest,
                         testing::Values(StopEngine{"AnswersAtOnce", {}},
                                         StopEngine{"ReadyokFirst", {"--readyok-first"}},
                                         StopEngine{"AnswersLate", {"--stop-delay", "2200"}}),
                         [](const testing::TestParamInfo<StopEngine>& info) { return std::string(info.param.name); });

TEST_F(ThreadAiTest, PonderHitTurnsThePonderSearchIntoTheMove) {
  ASSERT_NO_FATAL_FAILURE(Start({"--move", "h2e2,b0c2"}));
  ASSERT_NO_FATAL_FAILURE(PonderAfterTheFirstMove());
  EXPECT_EQ(State(), EngineState::Pondering);
  OpponentPlays("h9g7");
  ASSERT_TRUE(WaitForBestMove(M("b0c2")));
  const std::string received = Received();
  EXPECT_NE(received.find("position fen " + kFen + " moves h2e2 h9g7\ngo ponder " + kTime + "\nponderhit\nquit\n"),
            std::string::npos)
      << received;
}

// After a ponder hit the think is the engine's own search of the shown position: a wake (an
// option line of the person's) leaves it alone, and F5 takes its answer.
TEST_F(ThreadAiTest, AfterAPonderHitTheThinkIsTheShownPositions) {
  ASSERT_NO_FATAL_FAILURE(Start({"--infinite", "--move", "h2e2,b0c2"}));
  Request([&](AiGameState& g) {
    g.engineSide = RED;
    g.ponder = true;
    Position(g, kFen, RED);
  });
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  Request([&](AiGameState& g) { Position(g, kFen, "h2e2", BLACK); });
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  OpponentPlays("h9g7");
  ASSERT_TRUE(WaitUntil([&] { return State() == EngineState::Thinking; }));
  Request([&](AiGameState&) {
    param.queuedLines = {"setoption threads 4"};
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(State(), EngineState::Thinking);
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("b0c2")));
  const std::string received = Received();
  const std::string ponder = "position fen " + kFen + " moves h2e2 h9g7\ngo ponder " + kTime + "\n";
  ASSERT_NE(received.find(ponder), std::string::npos) << received;
  EXPECT_EQ(received.substr(received.find(ponder) + ponder.size()), "ponderhit\nstop\nisready\nquit\n")
      << "the option line waits until the think has ended";
}

// The engine's guess belongs to the position its answer led to: once the game has left it (a
// take-back, a book's move, another position), a ponder goes out without it.
struct LeftPosition {
  const char* name;
  AiSearchInput shown;  // the time part is filled in
  std::string searched;
};

void PrintTo(const LeftPosition& left, std::ostream* out) { *out << left.name; }

class GuessTest : public ThreadAiTest, public testing::WithParamInterface<LeftPosition> {};

TEST_P(GuessTest, APonderCarriesOnlyTheGuessMadeForTheShownPosition) {
  ASSERT_NO_FATAL_FAILURE(Start({"--move", "h9g7", "--ponder", "h0g2"}));
  // The engine plays black and answers the person's first move, guessing h0g2.
  Request([&](AiGameState& g) {
    g.engineSide = BLACK;
    g.lastMove = M("h2e2");
    Position(g, kFen, "h2e2", BLACK);
  });
  ASSERT_TRUE(WaitForBestMove(M("h9g7")));
  // The game moves on without a wake; with ponder on, an option line wakes the thread.
  Request([&](AiGameState& g) {
    g.ponder = true;
    g.search = GetParam().shown;
    g.search.timePart = kTime;
    param.queuedLines = {"setoption threads 4"};
  });
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  EXPECT_EQ(State(), EngineState::Pondering);
  const std::string received = Received();
  EXPECT_NE(received.find("setoption threads 4\nposition fen " + GetParam().searched + "\ngo ponder"),
            std::string::npos)
      << received;
}

const std::string kAnswered = kFen + " moves h2e2 ";
const std::string kEnding = "4k4/9/9/9/9/9/9/9/3R5/3K5 w - - 0 1";

INSTANTIATE_TEST_SUITE_P(Positions, GuessTest,
                         testing::Values(LeftPosition{"TheAnswerPlayed",
                                                      {kAnswered + "h9g7 ", RED, "", kAnswered, M("h9g7")},
                                                      kAnswered + "h9g7 h0g2"},
                                         LeftPosition{"TakenBackToTheStart", {kFen, RED, "", "", MOVE_NONE}, kFen},
                                         LeftPosition{"TheBooksMoveAfterThePersons",
                                                      {kAnswered + "h9g7 b0c2 b9c7 ", RED, "", kAnswered + "h9g7 b0c2 ",
                                                       M("b9c7")},
                                                      kAnswered + "h9g7 b0c2 b9c7 "},
                                         LeftPosition{"APastedPosition", {kEnding, RED, "", "", MOVE_NONE}, kEnding}),
                         [](const testing::TestParamInfo<LeftPosition>& info) { return info.param.name; });

TEST_F(ThreadAiTest, AnalysisRestartsOnEachMoveWithoutAReply) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  {
    // A guess of the game's for the position the analysis comes to.
    std::unique_lock lock(param.lock);
    param.searches.SetGuess({kFen, M("h2e2"), M("h9g7")});
  }
  Request([&](AiGameState& g) {
    g.analysis = true;
    Position(g, kFen, RED);
  });
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  (*param.events)[EVENT_AI_STOPPED].Reset();
  Request([&](AiGameState& g) {
    g.lastMove = M("h2e2");
    Position(g, kFen, "h2e2", BLACK);
  });
  ASSERT_TRUE((*param.events)[EVENT_AI_STOPPED].Wait(kWaitLimit));
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  EXPECT_EQ(State(), EngineState::Pondering);
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 0);
  EXPECT_EQ(Received(), "ucci\nisready\nposition fen " + kFen + "\ngo ponder " + kTime +
                            "\nstop\nisready\nposition fen " + kFen + " moves h2e2 \ngo ponder " + kTime + "\nquit\n");
}

TEST_F(ThreadAiTest, AStopAndABrowseThatShareOneWakeRestartTheAnalysis) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  Request([&](AiGameState& g) {
    g.analysis = true;
    Position(g, kFen, RED);
  });
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  // The frame stops the analysis, shows another position and asks for it, all before the
  // thread looks: one wake carries both requests.
  Request([&](AiGameState& g) {
    g.stopRequest = true;
    g.lastMove = MOVE_NONE;
    Position(g, kFen + " moves h2e2 ", BLACK);
  });
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  EXPECT_EQ(Received(), "ucci\nisready\nposition fen " + kFen + "\ngo ponder " + kTime +
                            "\nstop\nisready\nposition fen " + kFen + " moves h2e2 \ngo ponder " + kTime + "\nquit\n");
}

// An analysis that a stop leaves idle goes on with the requests as they are by then: F5 took an
// answer the frame did not play (the game had ended), or a stop (a resignation's) shared its
// wake with F7.
TEST_F(ThreadAiTest, AnAnalysisThatAStopLeftIdleGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  const std::pair<const char*, std::function<void(AiGameState&)>> stops[] = {
      {"F5", [](AiGameState& g) { g.moveNowRequest = true; }},
      {"a stop whose wake F7 shared", [](AiGameState& g) { g.stopRequest = true; }},
  };
  Request([&](AiGameState& g) {
    g.analysis = true;
    Position(g, kFen, RED);
  });
  int searches = 1;
  ASSERT_TRUE(WaitForInfo("info depth 1", searches));
  for (const auto& [name, stop] : stops) {
    SCOPED_TRACE(name);
    (*param.events)[EVENT_AI_STOPPED].Reset();
    Request(stop);
    ASSERT_TRUE(WaitForInfo("info depth 1", ++searches)) << "the analysis went on";
    EXPECT_TRUE((*param.events)[EVENT_AI_STOPPED].Wait(std::chrono::milliseconds(0)));
    EXPECT_EQ(State(), EngineState::Pondering);
  }
}

// An analysis guesses nothing: F5 takes its answer, and a ponder of the position that answer led
// to goes out without a guess.
TEST_F(ThreadAiTest, AnAnalysisAnswerLeavesNoGuess) {
  ASSERT_NO_FATAL_FAILURE(Start({"--move", "h2e2", "--ponder", "h9g7"}));
  Request([&](AiGameState& g) {
    g.analysis = true;
    Position(g, kFen, RED);
  });
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  // The engine takes red with pondering on, in the position the analysis answer led to.
  Request([&](AiGameState& g) {
    g.analysis = false;
    g.engineSide = RED;
    g.ponder = true;
    Position(g, kFen, "h2e2", BLACK);
  });
  ASSERT_TRUE(WaitUntil([&] {
    std::shared_lock lock(param.lock);
    return param.searches.Newest().kind == SearchKind::Ponder;
  }));
  const std::string received = Received();
  EXPECT_NE(received.find("position fen " + kFen + " moves h2e2 \ngo ponder"), std::string::npos) << received;
}

// The state follows the searches that went out: a wake whose game has no position yet sends
// nothing and leaves the engine idle, so that nothing waits for an engine that searches nothing.
TEST_F(ThreadAiTest, TheStateSaysPonderingOnlyWhenAPonderWentOut) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  const struct {
    const char* name;
    std::string position;
    EngineState state;
  } cases[] = {{"no position", "", EngineState::Idle}, {"a position", kFen + " moves h2e2 ", EngineState::Pondering}};
  int idles = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Request([&](AiGameState& g) {
      g.engineSide = RED;
      g.ponder = true;
      g.search = {c.position, BLACK, c.position.empty() ? "" : kTime, {}, MOVE_NONE};
      param.notify = true;
    });
    ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE, ++idles));
    EXPECT_EQ(State(), c.state);
  }
  EXPECT_EQ(Received(), "ucci\nisready\nposition fen " + kFen + " moves h2e2 \ngo ponder " + kTime + "\nquit\n");
}

// A wake while the engine ponders the game (an option line of the person's) sends no second
// search on top of the ponder, which an engine would not stop for; the line waits until no
// search runs, and F7 then analyses at once.
TEST_F(ThreadAiTest, AWakeWhilePonderingSendsNoSecondSearch) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  ASSERT_NO_FATAL_FAILURE(PonderAfterTheFirstMove());
  Request([&](AiGameState&) {
    param.queuedLines = {"setoption threads 4"};
    param.notify = true;
  });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(State(), EngineState::Pondering);
  Request([&](AiGameState& g) {
    g.analysis = true;
    g.engineSide = NO_COLOR;
    g.ponder = false;
  });
  ASSERT_TRUE(WaitForInfo("info depth 1", 3));
  const std::string received = Received();
  EXPECT_NE(received.find("moves h2e2 h9g7\ngo ponder " + kTime + "\nstop\nisready\nposition fen " + kFen +
                          " moves h2e2 \ngo ponder " + kTime + "\nquit\n"),
            std::string::npos)
      << received;
}

// F7 while the engine searches for the game, pondering on the opponent's time or thinking its
// own move: that search gives way to an analysis of the shown position at once, and its
// answer is not played.
class AnalysisDuringASearchTest : public ThreadAiTest, public testing::WithParamInterface<bool> {};

TEST_P(AnalysisDuringASearchTest, ReplacesTheSearchOfTheGame) {
  const bool pondering = GetParam();
  // A ponder search waits for "ponderhit" or "stop" anyway; the engine's own search must too.
  ASSERT_NO_FATAL_FAILURE(Start(pondering ? std::vector<std::string>{} : std::vector<std::string>{"--infinite"}));
  std::string shown = kFen;
  if (pondering) {
    ASSERT_NO_FATAL_FAILURE(PonderAfterTheFirstMove());
    shown += " moves h2e2 ";
  } else {
    EngineToMove();
    ASSERT_TRUE(WaitForInfo("info depth 1"));
  }
  const int searches = pondering ? 2 : 1;  // each begins with an "info depth 1" line
  const int moves = sink.Count(WM_ENGINE_BESTMOVE);
  Request([&](AiGameState& g) {
    g.analysis = true;
    g.engineSide = NO_COLOR;
    g.ponder = false;
    g.lastMove = MOVE_NONE;
    Position(g, shown, pondering ? BLACK : RED);
  });
  ASSERT_TRUE(WaitForInfo("info depth 1", searches + 1));
  EXPECT_EQ(State(), EngineState::Pondering);
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), moves) << "the stopped search's answer is not played";
  {
    std::shared_lock lock(param.lock);
    EXPECT_EQ(param.searches.Newest(), (AiSearch{SearchKind::Analysis, shown, MOVE_NONE, false}))
        << "an analysis guesses no reply";
  }
  const std::string received = Received();
  EXPECT_NE(received.find("stop\nisready\nposition fen " + shown + "\ngo ponder " + kTime + "\nquit\n"),
            std::string::npos)
      << received;
}

INSTANTIATE_TEST_SUITE_P(Searches, AnalysisDuringASearchTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Pondering" : "Thinking";
                         });

class NoMoveTest : public ThreadAiTest, public testing::WithParamInterface<std::string> {};

TEST_P(NoMoveTest, AnAnswerWithoutAMoveIsOutputAndTheEngineStaysThinking) {
  ASSERT_NO_FATAL_FAILURE(Start({"--answer", GetParam()}));
  EngineToMove();
  ASSERT_TRUE(WaitForInfo(GetParam()));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 0);
  EXPECT_EQ(State(), EngineState::Thinking);
  RequestStopWithNotice();
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(State(), EngineState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Answers, NoMoveTest, testing::Values("nobestmove", "bestmove (none)"));

// Engines that die during a search, and engines that close their output but keep running.
class DeadEngineTest : public ThreadAiTest, public testing::WithParamInterface<std::string> {};

TEST_P(DeadEngineTest, IsReportedOnceAndGetsNoSearchUntilAnotherEngineStarts) {
  ASSERT_NO_FATAL_FAILURE(Start({GetParam()}));
  EngineToMove();
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_EXITED));
  const auto messages = sink.Messages();
  const auto exited = std::find_if(messages.begin(), messages.end(),
                                   [](const RecordedMessage& m) { return m.message == WM_ENGINE_EXITED; });
  ASSERT_NE(exited, messages.end());
  EXPECT_EQ(exited->engineState, EngineState::Exited) << "the frame reads the one state";
  // The engine is to move still; the frame asks again.
  Request([&](AiGameState&) { param.notify = true; });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE));
  EXPECT_EQ(State(), EngineState::Exited) << "no search starts on a dead engine";
  RequestStopWithNotice();
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE, 2)) << "a stop of a dead engine completes";
  EXPECT_EQ(State(), EngineState::Exited);
  EXPECT_EQ(sink.Count(WM_ENGINE_EXITED), 1);

  // Another engine takes up the game, which still asks for the engine's move.
  ASSERT_EQ(StartUcciEngine(*param.engine, dir.AddEngine("second", {"--move", "c3c4"})), 0);
  ASSERT_TRUE(WaitForSwitch(true));
  ASSERT_TRUE(WaitForBestMove(M("c3c4")));
  param.engine->Quit();
  EXPECT_TRUE(NoChildLeft());
}

INSTANTIATE_TEST_SUITE_P(Engines, DeadEngineTest, testing::Values("--die-on-go", "--close-output"));

TEST_F(ThreadAiTest, AnEngineThatStopsReadingIsReportedDeadAndShutDownCompletes) {
  param.engine = std::make_shared<CUcciEngine>(
      UcciEngineLimits{.quitWait = std::chrono::milliseconds(20), .input = {.stall = std::chrono::milliseconds(50)}});
  ASSERT_NO_FATAL_FAILURE(Start({"--deaf"}));
  // More than the pipe and the queue of unread input hold.
  Request([&](AiGameState&) { param.queuedLines.assign(64, "setoption " + std::string(4096, 'x')); });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_EXITED));
  EXPECT_EQ(State(), EngineState::Exited);
  EXPECT_EQ(thread.Stop(), 0);
  param.engine->Quit();
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(ThreadAiTest, AStopRequestedWhileTheFrameHandlesIdleIsKept) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  int idles = 0;
  sink.onMessage = [&](const RecordedMessage& m) {
    if (m.message != WM_ENGINE_IDLE || ++idles > 1) return;
    RequestStopWithNotice();
  };
  RequestStopWithNotice();
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_IDLE, 2));
}

// An engine a switch takes while the old one searches takes up the game: the search went with
// the old engine, whose answer never comes, and the new one is sent the game as it stands.
TEST_F(ThreadAiTest, AnEngineTakenDuringASearchTakesUpTheGame) {
  ASSERT_NO_FATAL_FAILURE(Start({"--infinite"}));
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  ASSERT_EQ(StartUcciEngine(*param.engine, dir.AddEngine("second", {"--move", "c3c4", "--name", "Second"})), 0);
  ASSERT_TRUE(WaitForSwitch(true));
  ASSERT_TRUE(WaitForBestMove(M("c3c4")));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 1);
  EXPECT_EQ(sink.Count(WM_ENGINE_EXITED), 0) << "no engine ended";
  EXPECT_TRUE(sink.WaitFor([](const RecordedMessage& m) {
    return m.message == WM_ENGINE_UCCIOK && m.text.find("id name Second") != std::string::npos;
  })) << "what the new engine said while it started is its first output";
  param.engine->Quit();
  EXPECT_EQ(dir.Received("second"), "ucci\nisready\nposition fen " + kFen + "\ngo " + kTime + "\nquit\n");
}

// While another engine starts, the one that runs goes on serving the game; one that cannot be
// taken is ended, and the frame hears of the refusal.
TEST_F(ThreadAiTest, AnEngineThatCannotBeTakenLeavesTheRunningOneServing) {
  ASSERT_NO_FATAL_FAILURE(Start({"--infinite"}));
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  ASSERT_EQ(StartUcciEngine(*param.engine, dir.AddEngine("exits", {"--exit-after-ucciok"})), 0);
  ASSERT_TRUE(WaitForSwitch(false));
  EXPECT_FALSE(param.engine->Switching());
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("h2e2")));
  EXPECT_EQ(sink.Count(WM_ENGINE_EXITED), 0);
  EXPECT_EQ(param.engine->GetGeneration(), 1u);
}

// An engine that does not answer a stop within the stop-answer wait has hung: it is ended and
// reported as an engine that ended, and choosing it again starts it.
TEST_F(ThreadAiTest, AnEngineThatNeverAnswersAStopIsEndedAsOneThatEnded) {
  param.engine = std::make_shared<CUcciEngine>(
      UcciEngineLimits{.quitWait = std::chrono::milliseconds(20), .stopAnswerWait = std::chrono::milliseconds(300)});
  ASSERT_NO_FATAL_FAILURE(Start({"--infinite", "--stop-delay", "600000"}));
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(sink.WaitForMessage(WM_ENGINE_EXITED));
  EXPECT_EQ(State(), EngineState::Exited);
  EXPECT_FALSE(param.engine->IsRunning());
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 0);
  ASSERT_EQ(StartUcciEngine(*param.engine, param.engine->GetEnginePath()), 0);
  ASSERT_TRUE(WaitForSwitch(true));
  ASSERT_TRUE(WaitForInfo("info depth 1", 2)) << "the engine started again takes up the game";
}

// A search the person typed is owed its answer like any other: the game's search goes out only
// once the typed one has answered, and the typed one's answer is not played.
TEST_F(ThreadAiTest, ASearchThePersonTypedIsAnsweredBeforeTheGamesGoesOut) {
  ASSERT_NO_FATAL_FAILURE(Start({"--infinite", "--move", "h2e2,b0c2"}));
  Request([&](AiGameState&) { param.queuedLines = {"position fen " + kFen, "go depth 5"}; });
  ASSERT_TRUE(WaitForInfo("info depth 1"));
  EXPECT_EQ(State(), EngineState::Idle) << "no search of the game runs";
  EngineToMove();
  ASSERT_TRUE(WaitForInfo("info depth 1", 2));
  Request([](AiGameState& g) { g.moveNowRequest = true; });
  ASSERT_TRUE(WaitForBestMove(M("b0c2")));
  EXPECT_EQ(sink.Count(WM_ENGINE_BESTMOVE), 1);
  const std::string received = Received();
  EXPECT_NE(received.find("go depth 5\nstop\nisready\nposition fen " + kFen + "\ngo " + kTime + "\nstop\nisready\n"),
            std::string::npos)
      << received;
}

TEST_F(ThreadAiTest, StopJoinsEvenWhenTheFrameNeverAnswers) {
  std::promise<void> posted;
  bool once = false;
  CBlockingMessageSink deadWindow(
      [&](std::function<void()>) {
        if (!std::exchange(once, true)) posted.set_value();
      },
      [](const ThreadMessage&) {});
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
