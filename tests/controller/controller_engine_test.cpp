// The engine's side of the session without a window: its output, its scores in red's view,
// its moves, and when the book answers for it.
#include <filesystem>
#include <fstream>
#include <optional>

#include "arena_mode.h"
#include "book_key.h"
#include "book_rows.h"
#include "cbl_writer.h"
#include "controller_fixture.h"

namespace {

using EngineTest = ControllerTest;

// A deep line with a score, so that it reaches the chart.
const std::string kDeepLine = "info depth 12 score 28 pv ";

// Whose view an engine's score takes: the side it plays, the side to move while it analyses,
// and, playing no side, the rule for a score side that is not red.
TEST_F(EngineTest, ScoresAreTurnedIntoRedsView) {
  struct Case {
    const char* name;
    const char* moves;  // played before the engine speaks
    Color engineSide;
    bool analysis;
    const char* pv;
    int chart;
  };
  const Case cases[] = {
      {"engine plays red", "", RED, false, "h2e2", 28},
      {"engine plays black", "h2e2", BLACK, false, "h9g7", -28},
      {"engine plays no side", "h2e2", NO_COLOR, false, "h9g7", -28},
      {"analysing, red to move", "", NO_COLOR, true, "h2e2", 28},
      {"analysing, black to move", "h2e2", NO_COLOR, true, "h9g7", -28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameWith(c.moves);
    SetEngineRole(c.engineSide, c.analysis);
    host.points.clear();
    EngineSays(kDeepLine + c.pv + "\n");
    ASSERT_EQ(host.points.size(), 1u);
    EXPECT_EQ(host.points[0], (std::pair{Plies(), c.chart}));
    const std::u16string score = Text(u"Mainframe", u"score") + (c.chart < 0 ? u"-28" : u"28");
    EXPECT_NE(controller->EngineOutput().Text().find(score), std::u16string::npos);
  }
}

TEST_F(EngineTest, OutputFillsTheTextNewestFirstTheRingInOrderAndAMoveClearsThem) {
  controller->OnThinkSide(BLACK);
  Play("h2e2");
  SetEngineState(EngineState::Thinking);
  EngineSays("info depth 8 score 20 pv h9g7\ninfo currmove h9g7\n");
  EXPECT_TRUE(host.points.empty()) << "shallow lines stay off the chart";
  EXPECT_NE(controller->EngineStatus().find(Text(u"Mainframe", u"cur_mv")), std::u16string::npos);
  EngineSays("info depth 8 score 20 pv h9g7\ninfo depth 9 score 30000 pv h9g7 h0g2\n");
  const CEngineOutput& output = controller->EngineOutput();
  ASSERT_EQ(output.Entries().size(), 3u);
  EXPECT_EQ(output.Entries()[0].find(Text(u"Mainframe", u"front_think")), 0u);
  EXPECT_NE(output.Entries()[0].find(Text(u"DlgGamelib", u"black") + Text(u"Mainframe", u"near_end")),
            std::u16string::npos)
      << "a mate for the engine playing black";
  EXPECT_EQ(controller->GetPvLine(), Game().Current()->position.GetFen() + " moves h9g7 h0g2 ")
      << "the ring's newest is the chunk's newest, deepest line";
  EXPECT_EQ(controller->Arrows(), (BoardArrows{{{Sq("h0"), Sq("g2")}, {Sq("h9"), Sq("g7")}}}))
      << "the arrows follow it";
  EXPECT_EQ(host.points, (std::vector<std::pair<int, int>>{{1, -30000}})) << "mates always reach the chart";
  EngineMoves("h9g7");
  EXPECT_EQ(Plies(), 2);
  EXPECT_TRUE(output.Entries().empty());
  EXPECT_TRUE(controller->GetPvLine().empty());
}

TEST_F(EngineTest, AChattyEngineKeepsABoundedText) {
  controller->OnAnalyze();
  SetEngineState(EngineState::Pondering);
  for (std::size_t i = 0; i < 2 * CEngineOutput::MAX_ENTRIES; ++i) EngineSays("info depth 1 score 1 pv h2e2\n");
  EXPECT_EQ(controller->EngineOutput().Entries().size(), CEngineOutput::MAX_ENTRIES);
}

TEST_F(EngineTest, UcciOkShowsTheIdentificationAndABadMoveOrDeathIsSaidOnce) {
  engine->OnEngineMessage(Message(WM_ENGINE_UCCIOK, 0, "id name Fake Engine\nucciok\n"));
  EXPECT_EQ(controller->EngineOutput().Text(), u"id name Fake Engine\nucciok\n");
  controller->OnThinkSide(BLACK);
  Play("h2e2");
  EngineMoves("a0a5");
  EXPECT_EQ(Plies(), 1);
  EXPECT_EQ(host.messages, std::vector<std::u16string>{Text(u"Mainframe", u"engine_bad_move")});
  host.messages.clear();
  for (int i = 0; i < 2; ++i) engine->OnEngineMessage(Message(WM_ENGINE_EXITED));
  EXPECT_EQ(host.messages, std::vector<std::u16string>{Text(u"Mainframe", u"engine_exited")});
}

// The toolbar's thread count and the settings sheet's options take one step, the one writer
// of the thread count: the count given is stored, both options of the settings are queued for
// the engine, and the window is brought up to date; a count below 1 changes nothing.
TEST_F(EngineTest, TheEnginesOptionsGoThroughOneStep) {
  struct Case {
    const char* name;
    int threads;
    int stored;
    std::vector<std::string> queued;
  };
  const Case cases[] = {
      {"a new count", 4, 4, {"setoption threads 4", "setoption hash 512"}},
      {"the count stored", 2, 2, {"setoption threads 2", "setoption hash 512"}},
      {"a count below 1", 0, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup.engine.threads = 2;
    setup.engine.hashsize = 512;
    {
      std::unique_lock lock(ai.lock);
      ai.queuedLines.clear();
    }
    host.refreshes.clear();
    controller->SetEngineOptions(c.threads);
    EXPECT_EQ(setup.engine.threads, c.stored);
    {
      std::shared_lock lock(ai.lock);
      EXPECT_EQ(ai.queuedLines, c.queued);
    }
    EXPECT_EQ(host.refreshes.size(), 1u);
  }
}

// Commands the person sends a busy engine: it is paused, the lines go out, and it takes up its
// part again once it has stopped; what it answers shows while the person sends commands.
TEST_F(EngineTest, CommandsForABusyEnginePauseItAndItsRepliesShow) {
  controller->OnThinkSide(BLACK);
  Play("h2e2");
  SetEngineState(EngineState::Thinking);
  engine->StopThenQueue({"isready"});
  {
    std::shared_lock lock(ai.lock);
    EXPECT_EQ(ai.queuedLines, std::vector<std::string>{"isready"});
    EXPECT_TRUE(ai.game.stopRequest);
    EXPECT_TRUE(ai.notify);
  }
  SetEngineState(EngineState::Idle);
  {
    std::unique_lock lock(ai.lock);
    ai.game.stopRequest = false;
    ai.notify = false;
    ai.game.search = {};
  }
  EngineIdle();
  EXPECT_EQ(Plies(), 1) << "a pause is no new game";
  EXPECT_EQ(Requests().engineSide, BLACK);
  EXPECT_FALSE(Requests().search.position.empty()) << "the engine is asked to go on";

  EngineSays("readyok\n");
  EXPECT_TRUE(host.replies.empty()) << "only while the person sends commands";
  engine->ShowReplies(true);
  EngineSays("readyok\n");
  EXPECT_EQ(host.replies, std::vector<std::u16string>{u"readyok\n"});
  EXPECT_EQ(controller->EngineOutput().Text(), u"readyok\n");
  EngineSays("info depth 1 score 5 pv h9g7\n");
  EXPECT_EQ(host.replies.size(), 1u) << "search lines are no replies";
}

// Fairy-stockfish's progress lines ("info depth 16 currmove ...") carry no evaluation: they
// make no entry and no chart point and hide none of the chunk's entries, and they are no
// reply to the person's commands; the status pane still names their move.
TEST_F(EngineTest, ProgressLinesMakeNoEntryNorChartPoint) {
  controller->OnThinkSide(BLACK);
  Play("h2e2");
  SetEngineState(EngineState::Thinking);
  engine->ShowReplies(true);
  EngineSays(
      "info depth 16 seldepth 20 multipv 1 score cp 126 nodes 900 time 10 pv h9g7 h0g2\n"
      "info depth 16 currmove b9c7 currmovenumber 2\n"
      "info depth 17 seldepth 21 multipv 1 score cp 138 nodes 990 time 11 pv h9g7\n");
  EXPECT_EQ(controller->EngineOutput().Entries().size(), 2u);
  EXPECT_EQ(host.points, (std::vector<std::pair<int, int>>{{1, -138}}));
  EngineSays("info depth 18 currmove h9g7 currmovenumber 1\n");
  EXPECT_EQ(controller->EngineOutput().Entries().size(), 2u);
  EXPECT_EQ(host.points.size(), 1u);
  EXPECT_TRUE(host.replies.empty());
  EXPECT_NE(controller->EngineStatus().find(Text(u"Mainframe", u"cur_mv") + u"马８进７"), std::u16string::npos);
}

// While the engine ponders, an analysis included, the status pane names the move searched
// after the guessed reply; an analysis guesses nothing, so it names no move, even when an
// earlier search of the game left a guess behind. A think names the move it searches.
TEST_F(EngineTest, TheStatusPaneNamesTheMoveAfterTheGuessWhilePondering) {
  struct Case {
    const char* name;
    bool analysis;
    const char* currmove;
    std::u16string shown;
  };
  const std::u16string guess = Text(u"Mainframe", u"guess_mv");
  const std::u16string current = Text(u"Mainframe", u"cur_mv");
  const Case cases[] = {
      {"pondering the game", false, "h0g2", guess + u"马８进７ " + current + u"马二进三 496K/s"},
      {"analysing", true, "h9g7", u"496K/s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->OnNewGame();
    EngineIdle();
    if (c.analysis) {
      Play("h2e2");
      controller->OnAnalyze();
    } else {
      controller->OnTogglePonder();
      controller->OnThinkSide(BLACK);
      Play("h2e2");
    }
    {
      std::unique_lock lock(ai.lock);
      ai.searches.SetGuess({GameGetUcciPosition(Game()), M("h9g7"), M("h0g2")});
    }
    if (c.analysis)
      EngineRuns(SearchKind::Analysis);
    else
      EngineRuns(SearchKind::Ponder, M("h9g7"));
    EngineSays(std::string("info depth 5 currmove ") + c.currmove + " time 1000 nodes 496000\n");
    EXPECT_EQ(controller->EngineStatus(), Text(u"Mainframe", u"ai_working") + u" " + c.shown);
    SetEngineState(EngineState::Idle);
    if (c.analysis)
      controller->OnAnalyze();
    else
      controller->OnTogglePonder();
  }
}

// An answer that was on its way while the person changed the game is no move of the game: F3
// off leaves the engine no side to play, F6 or a browse during an analysis leave another
// position shown. Neither plays it nor calls it illegal; the answer to the shown position, for
// the engine's side or of an analysis that F5 cut short, is played.
TEST_F(EngineTest, AnAnswerOvertakenByThePersonIsNotPlayed) {
  auto playing = [&] {
    controller->OnThinkSide(BLACK);
    Play("h2e2");
    SetEngineState(EngineState::Thinking);
  };
  auto analysing = [&] {
    Play("h2e2 h9g7");
    controller->OnAnalyze();
    SetEngineState(EngineState::Pondering);
  };
  const struct {
    const char* name;
    std::function<void()> start;
    std::function<void()> change;
    const char* answer;
    int plies;
  } cases[] = {
      {"the engine's side", playing, [] {}, "h9g7", 2},
      {"F3 off", playing, [&] { controller->OnThinkSide(BLACK); }, "h9g7", 1},
      {"F6", playing, [&] { controller->OnTakeBack(); }, "h9g7", 0},
      {"an analysis", analysing, [] {}, "h0g2", 3},
      {"a browse during an analysis", analysing, [&] { controller->Browse(BrowseStep::Back); }, "h0g2", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameWith("");
    c.start();
    const std::string searched = GameGetUcciPosition(Game());
    c.change();
    SetEngineState(EngineState::Idle);
    engine->OnEngineMessage(Message(WM_ENGINE_BESTMOVE, M(c.answer), searched));
    EXPECT_EQ(Plies(), c.plies);
    EXPECT_TRUE(host.messages.empty());
    if (engine->Side() == BLACK) controller->OnThinkSide(BLACK);
    if (engine->AnalysisOn()) controller->OnAnalyze();
  }
}

// Status pane 1 follows the engine: once a search for the game ends (F3 off while the engine
// ponders, F6 while it thinks), the refresh that the end of the stop brings says it stopped.
TEST_F(EngineTest, ThePaneSaysTheEngineStoppedOnceItsSearchEnds) {
  const struct {
    const char* name;
    EngineState state;
    std::function<void()> end;
  } cases[] = {
      {"F3 off while pondering", EngineState::Pondering, [&] { controller->OnThinkSide(BLACK); }},
      {"F6 while thinking", EngineState::Thinking, [&] { controller->OnTakeBack(); }},
  };
  const std::u16string working = Text(u"Mainframe", u"ai_working");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameWith("");
    controller->OnThinkSide(BLACK);
    Play("h2e2");
    if (c.state == EngineState::Pondering) EngineMoves("h9g7");
    SetEngineState(c.state);
    EngineSays("info depth 3 score 1 currmove h0g2 nodes 1000 time 1000\n");
    ASSERT_TRUE(controller->EngineStatus().starts_with(working));
    c.end();
    SetEngineState(EngineState::Idle);
    host.refreshes.clear();
    engine->OnEngineMessage(Message(WM_ENGINE_STATE));
    EXPECT_FALSE(host.refreshes.empty()) << "the window shows the pane again";
    EXPECT_EQ(controller->EngineStatus(), Text(u"Mainframe", u"ai_stopped") + u" ");
    if (c.state == EngineState::Pondering) controller->OnThinkSide(BLACK);
    controller->OnThinkSide(BLACK);
  }
}

// What a stop is for runs once, when the stop completes: a pause lets the engine take up its
// part, an action replaces the game; of two actions the later one runs, and an action
// outranks a pause.
TEST_F(EngineTest, AStopsPurposeRunsOnceWhenItCompletes) {
  const std::string first = "4k4/9/9/9/9/9/9/9/3R5/3K5 w - - 0 1";
  const std::string second = "4k4/9/9/9/9/9/9/9/3R5/3K5 b - - 0 1";
  auto paste = [&](const std::string& fen) { controller->OnPasteFen(std::u16string(fen.begin(), fen.end())); };
  auto pause = [&] { engine->StopThenQueue({"isready"}); };
  const struct {
    const char* name;
    std::function<void()> ask;
    std::string shown;  // empty: the game stays
  } cases[] = {
      {"a pause", pause, ""},
      {"an action", [&] { paste(first); }, first},
      {"a pause, then an action", [&] { pause(), paste(first); }, first},
      {"an action, then a pause", [&] { paste(first), pause(); }, first},
      {"two actions", [&] { paste(first), paste(second); }, second},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameWith("h2e2");
    const std::string before = Game().Current()->position.GetFen();
    c.ask();
    const unsigned wakes = ai.wakes;
    EngineIdle();
    EXPECT_EQ(Game().Current()->position.GetFen(), c.shown.empty() ? before : c.shown);
    EXPECT_GT(ai.wakes, wakes) << "the engine takes up its part";
    // A second notice finds nothing left to run.
    controller->OnPlayMoveMessage(*doc->LegalMoves().begin());
    const int plies = Plies();
    ASSERT_GT(plies, 0);
    EngineIdle();
    EXPECT_EQ(Plies(), plies);
  }
}

// The engine's own move wakes the engine thread with the game after it, so that it ponders on.
TEST_F(EngineTest, TheEnginesMoveWakesItWithTheGameAfterIt) {
  controller->OnTogglePonder();
  controller->OnThinkSide(BLACK);
  Play("h2e2");
  {
    std::unique_lock lock(ai.lock);
    ai.game.search = {};
  }
  (*ai.events)[EVENT_AI_WAKE].Reset();
  EngineMoves("h9g7");
  ASSERT_EQ(Plies(), 2);
  EXPECT_NE(Requests().search.position.find("moves h2e2 h9g7"), std::string::npos) << Requests().search.position;
  EXPECT_TRUE((*ai.events)[EVENT_AI_WAKE].Wait(std::chrono::milliseconds(0)));
}

// The engine's answer that the game refuses leaves it idle, and the pane says so.
TEST_F(EngineTest, ARefusedEngineMoveLeavesThePaneStopped) {
  controller->OnThinkSide(BLACK);
  Play("h2e2");
  SetEngineState(EngineState::Thinking);
  EngineSays("info depth 3 score 1 currmove h9g7\n");
  ASSERT_EQ(controller->EngineStatus().find(Text(u"Mainframe", u"ai_working")), 0u);
  SetEngineState(EngineState::Idle);  // as the engine thread does before it hands the move over
  EngineMoves("a0a5");
  EXPECT_EQ(Plies(), 1);
  EXPECT_EQ(controller->EngineStatus(), Text(u"Mainframe", u"ai_stopped") + u" ");
}

// The engine's arrows leave the board when it stops working for the game: analysis turned
// off, or its side given back; late output of that search brings none back. An engine that
// plays a side keeps its arrows while it ponders.
TEST_F(EngineTest, ArrowsLeaveWhenTheEngineStopsWorkingForTheGame) {
  struct Case {
    const char* name;
    std::function<void()> toggle;
    EngineState state;
  };
  const Case cases[] = {
      {"analysis", [&] { controller->OnAnalyze(); }, EngineState::Pondering},
      {"the engine's side", [&] { controller->OnThinkSide(RED); }, EngineState::Thinking},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.toggle();
    SetEngineState(c.state);
    EngineSays("info depth 3 score 5 pv h2e2 h9g7\n");
    ASSERT_NE(controller->Arrows(), NO_ARROWS);
    host.refreshes.clear();
    c.toggle();
    EXPECT_EQ(controller->Arrows(), NO_ARROWS);
    ASSERT_FALSE(host.refreshes.empty());
    EXPECT_TRUE(host.refreshes.back().board) << "the board is drawn again";
    EngineSays("info depth 4 score 6 pv h2e2 h9g7\n");
    EXPECT_EQ(controller->Arrows(), NO_ARROWS);
    SetEngineState(EngineState::Idle);
  }

  controller->OnThinkSide(BLACK);
  Play("h2e2");
  EngineRuns(SearchKind::Ponder, M("h9g7"));
  EngineSays("info depth 3 score 5 pv h0g2\n");
  EXPECT_NE(controller->Arrows(), NO_ARROWS);
}

// The time part of a search counts the clock of the side the engine plays, black or red.
TEST_F(EngineTest, TheSearchTimeCountsTheEnginesOwnClock) {
  setup.timelimit.mode = TIME_PER_GAME;
  setup.timelimit.ps.minu = 5;
  setup.timelimit.ps.plusec = 0;
  struct Case {
    const char* moves;  // black takes 3 s for its moves, red 7 s
    Color engineSide;
    const char* timePart;
  };
  for (const Case& c : {Case{"h2e2 h9g7 h0g2", BLACK, "time 297000 increment 0"},
                        Case{"h2e2 h9g7 h0g2 i9h9", RED, "time 293000 increment 0"}}) {
    SCOPED_TRACE(c.timePart);
    controller->OnNewGame();
    EngineIdle();
    std::vector<std::string> moves;
    SplitString(c.moves, " ", moves);
    for (const std::string& move : moves) {
      now += Plies() % 2 == 0 ? 7000 : 3000;
      Play(move.c_str());
    }
    controller->OnThinkSide(c.engineSide);
    EXPECT_EQ(Requests().search.timePart, c.timePart);
    controller->OnThinkSide(c.engineSide);
  }
}

// A command that would replace the game and is refused leaves the engine playing its side,
// woken to go on; one that is taken starts a game the engine plays no side of.
TEST_F(EngineTest, ARefusedActionLeavesTheEnginePlayingAndWoken) {
  const std::filesystem::path library = dir.Path() / "library.cbl";
  {
    CblLibraryFixture fixture;
    fixture.games.emplace_back().moves = CblMainLine("h2e2");
    std::ofstream(library, std::ios::binary) << CblFile(fixture, false);
  }
  struct Case {
    const char* name;
    std::function<void()> action;
    Color engineSide;
    int plies;
  };
  const Case cases[] = {
      {"a position that cannot stand", [&] { controller->OnPasteFen(u"9/9/9/9/9/9/9/9/9/9 w"); }, BLACK, 1},
      {"no game picked from a library",
       [&] {
         host.chosenFile = library;
         controller->OnOpenFile();
       },
       BLACK, 1},
      {"a position taken",
       [&] { controller->OnPasteFen(u"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"); },
       NO_COLOR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->OnNewGame();
    EngineIdle();
    controller->OnThinkSide(BLACK);
    Play("h2e2");
    c.action();
    {
      std::unique_lock lock(ai.lock);
      ai.game.search = {};
    }
    (*ai.events)[EVENT_AI_WAKE].Reset();
    EngineIdle();
    EXPECT_EQ(Requests().engineSide, c.engineSide);
    EXPECT_EQ(Plies(), c.plies);
    EXPECT_FALSE(Requests().search.position.empty()) << "the engine thread is told the game";
    EXPECT_TRUE((*ai.events)[EVENT_AI_WAKE].Wait(std::chrono::milliseconds(0))) << "and woken";
  }
}

// In the arena the engine plays the side the person leaves: it opens the game from the book
// when the person plays black, and waits when the person plays red.
class ArenaBookTest : public EngineTest {
 protected:
  void SetUp() override {
    const std::filesystem::path path = dir.Path() / "openbook" / "vqchess.obk";
    std::filesystem::create_directories(path.parent_path());
    BookFile(path.string()).Add(Row(BookKey(FromFen(kStartFen)), "h2e2", 100));
    EngineTest::SetUp();
    arena = std::make_unique<CArenaMode>(*controller);
    controller->AttachModes(nullptr, arena.get());
  }
  void TearDown() override {
    controller->AttachModes(nullptr, nullptr);
    EngineTest::TearDown();
  }
  std::unique_ptr<CArenaMode> arena;
};

TEST_F(ArenaBookTest, TheEngineOpensAgainstAPersonOnBlack) {
  struct Case {
    Color person;
    Color engineSide;
    int plies;
  };
  for (const Case& c : {Case{BLACK, RED, 1}, Case{RED, BLACK, 0}}) {
    SCOPED_TRACE(c.person);
    setup.arena.color = c.person;
    arena->OnArenaStart();
    EngineIdle();
    EXPECT_EQ(Requests().engineSide, c.engineSide);
    EXPECT_EQ(Plies(), c.plies);
    arena->OnArenaEnd();
    EngineIdle();
  }
}

// The book answers for the engine until it has had nothing for `leave` of the engine's moves
// in a row; a new game counts again.
class BookLeaveTest : public EngineTest {
 protected:
  void SetUp() override {
    CGameChess line;
    for (const char* m : {"h2e2", "h9g7", "h0g2"}) line.AddMove(*line.Current(), M(m));
    const std::filesystem::path path = dir.Path() / "openbook" / "vqchess.obk";
    std::filesystem::create_directories(path.parent_path());
    BookFile book(path.string());
    // Nothing after h2e2; i9h9 after h2e2 h9g7 h0g2.
    book.Add(Row(BookKey(line.Current()->position), "i9h9", 100));
    EngineTest::SetUp();
    controller->OnThinkSide(BLACK);
  }
};

TEST_F(BookLeaveTest, TheBookIsAskedNoMoreAfterLeaveMovesWithoutIt) {
  struct Case {
    int leave;
    bool bookAnswers;  // the book is still asked after the person's second move
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.leave);
    setup.openbook.leave = c.leave;
    Play("h2e2");
    EXPECT_EQ(doc->BookLeaveCounter(), 1) << "the book had nothing";
    EngineMoves("h9g7");
    Play("h0g2");
    EXPECT_EQ(Plies(), c.bookAnswers ? 4 : 3);
    if (c.bookAnswers) {
      EXPECT_EQ(Game().Current()->move, M("i9h9"));
      EXPECT_EQ(doc->BookLeaveCounter(), 0) << "a book move starts the count again";
    }
    controller->OnNewGame();
    EngineIdle();
    EXPECT_EQ(doc->BookLeaveCounter(), 0);
    controller->OnThinkSide(BLACK);
  }
}

TEST_F(BookLeaveTest, BookEditsLandOnTheShownPositionOnly) {
  controller->OnThinkSide(BLACK);  // the person plays both sides
  Play("h2e2 h9g7");
  controller->Browse(BrowseStep::Back);
  const CPosition shown = Game().Current()->position;
  const std::uint64_t key = BookKey(shown);
  EXPECT_EQ(controller->ToggleBookMoveValid(key, M("h7e7")), std::optional<bool>(true));
  EXPECT_TRUE(controller->SetBookMoveScore(key, M("h7e7"), 42));
  COpenbookCenter reader((dir.Path() / "openbook" / "vqchess.obk").string());
  ASSERT_GE(reader.QueryPosition(shown), 0);
  EXPECT_EQ(reader.MoveMap().at(M("h7e7")).score, 42);
  // A click on a row of a position no longer shown does nothing.
  const CPosition start = FromFen(kStartFen);
  EXPECT_EQ(controller->ToggleBookMoveValid(BookKey(start), M("h2e2")), std::nullopt);
  EXPECT_FALSE(controller->SetBookMoveScore(BookKey(start), M("h2e2"), 7));
  ASSERT_GE(reader.QueryPosition(start), 0);
  EXPECT_EQ(reader.MoveMap().at(M("h2e2")).score, 0);
}

// A book that has become too slow to answer since it was opened (here one whose rows never
// end) is told of once, however many positions are shown; a book that answers is not.
class SlowBookTest : public EngineTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(path.parent_path());
    book.emplace(path.string());
    EngineTest::SetUp();
  }

  const std::filesystem::path path = dir.Path() / "openbook" / "vqchess.obk";
  std::optional<BookFile> book;
};

TEST_F(SlowBookTest, ABookTooSlowToAnswerIsToldOfOnce) {
  Play("h2e2 h9g7");
  EXPECT_TRUE(host.messages.empty());
  book->Exec("drop table bhobk; " + std::string(ENDLESS_VIEW));
  Play("h0g2 i9h9 i0h0");
  controller->Browse(BrowseStep::Back);
  controller->RefreshBook();
  EXPECT_EQ(host.messages, std::vector<std::u16string>{Text(u"Mainframe", u"ob_too_slow")});
}

}  // namespace
