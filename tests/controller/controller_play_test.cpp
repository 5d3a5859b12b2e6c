// The play flow without a window: moves by the board's clicks, take-back, the end of a game,
// browsing and the variation list.
#include "controller_fixture.h"
#include "text_encoding.h"
#include "xml_shape.h"

namespace {

constexpr const char* kFourPlies = "h2e2 h9g7 h0g2 i9h9";
// Red mates with e7e8: the pawn checks, guarded by the chariot on e1.
constexpr const char* kMateInOne = "4k4/9/4P4/9/9/9/9/9/4R4/3K1R3 w - - 0 1";

using PlayTest = ControllerTest;

// Who takes back how much: the engine's side and the analysis decide, with the engine idle.
TEST_F(PlayTest, TakeBackByWhoTheEnginePlays) {
  struct Case {
    const char* name;
    Color engineSide;
    bool analysis;
    EngineState state;
    int pliesAfter;
  };
  // Three plies played: black to move.
  const Case cases[] = {
      {"nobody", NO_COLOR, false, EngineState::Idle, 2},
      {"engine plays black, its turn", BLACK, false, EngineState::Idle, 2},
      {"engine plays red, the person's turn", RED, false, EngineState::Idle, 1},
      {"analysis flag, engine idle", NO_COLOR, true, EngineState::Idle, 2},
      {"while analysing", NO_COLOR, true, EngineState::Pondering, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameWith("h2e2 h9g7 h0g2");
    ASSERT_EQ(Plies(), 3);
    SetEngineRole(c.engineSide, c.analysis, c.state);
    controller->OnTakeBack();
    EXPECT_EQ(Plies(), c.pliesAfter);
    EXPECT_EQ(LineLength(), c.pliesAfter);
    SetEngineState(EngineState::Idle);
  }
}

TEST_F(PlayTest, TakingBackAFinishedGameClearsItsResultAndPlayGoesOn) {
  Paste(kMateInOne);
  Play("e7e8");
  ASSERT_TRUE(controller->IsGameOver());
  ASSERT_EQ(Game().header.result, RESULT_RED_WINS);
  Play("e0e1");  // a finished game takes no move
  EXPECT_EQ(Plies(), 1);

  controller->OnTakeBack();
  EXPECT_FALSE(controller->IsGameOver());
  EXPECT_EQ(Game().header.result, RESULT_NONE);
  EXPECT_EQ(Plies(), 0);
  Play("f0f5");
  EXPECT_EQ(Plies(), 1);
}

// A result read from a file belongs to the moves it ended: a take-back, another move or another
// line chosen makes it unknown again, and a save then writes none; browsing keeps it.
TEST_F(PlayTest, ALoadedResultHoldsWhileTheGameEndsWhereItEnded) {
  CGameChess finished;
  for (const char* move : {"h2e2", "h9g7"}) finished.AddMove(*finished.Current(), M(move));
  finished.AddMove(finished.root, M("b2e2"));  // a side line at the first move
  finished.header.result = RESULT_BLACK_WINS;
  const auto chooseLineOfFirstMove = [&](int row) {
    controller->Browse(BrowseStep::Start);
    controller->Browse(BrowseStep::Forward);
    controller->ChooseVariation(row);
  };
  const struct {
    const char* name;
    std::function<void()> change;
    GameResult result;
  } cases[] = {
      {"browsing", [&] { controller->Browse(BrowseStep::Start), controller->Browse(BrowseStep::End); },
       RESULT_BLACK_WINS},
      {"a take-back", [&] { controller->OnTakeBack(); }, RESULT_NONE},
      {"a move at the end", [&] { Play("h0g2"); }, RESULT_NONE},
      {"another move from a browsed-back position", [&] { controller->Browse(BrowseStep::Back), Play("b9c7"); },
       RESULT_NONE},
      {"the side line chosen", [&] { chooseLineOfFirstMove(1); }, RESULT_NONE},
      {"the shown line chosen again", [&] { chooseLineOfFirstMove(0); }, RESULT_BLACK_WINS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(finished);
    controller->Browse(BrowseStep::End);
    ASSERT_EQ(Game().header.result, RESULT_BLACK_WINS);
    c.change();
    EXPECT_EQ(Game().header.result, c.result);
    const std::filesystem::path saved = dir.Path() / "saved.xml";
    controller->OnFileSaveAs(saved);
    CGameChess reread;
    ASSERT_EQ(LoadXmlGame(reread, saved), 0);
    EXPECT_EQ(reread.header.result, c.result);
  }
}

// A move from a position the person has browsed back to.
TEST_F(PlayTest, AMoveFromABrowsedBackPosition) {
  struct Case {
    const char* name;
    Color engineSide;  // taken up after browsing
    const char* clicks;
    int plies;
    int lineLength;
  };
  const Case cases[] = {
      {"a legal move cuts the rest of the line", NO_COLOR, "b0c2", 3, 3},
      {"an illegal target keeps the line", NO_COLOR, "b0b5", 2, 4},
      {"the engine's piece cannot be taken", RED, "b0c2", 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameWith(kFourPlies);
    controller->Browse(BrowseStep::Back);
    controller->Browse(BrowseStep::Back);
    ASSERT_EQ(Plies(), 2);
    if (c.engineSide != NO_COLOR) controller->OnThinkSide(c.engineSide);
    host.refreshes.clear();
    Play(c.clicks);
    EXPECT_EQ(Plies(), c.plies);
    EXPECT_EQ(LineLength(), c.lineLength);
    if (c.plies == 3) {
      EXPECT_EQ(Game().Current()->move, M(c.clicks));
      EXPECT_EQ(host.refreshes.back().lineFrom, 3) << "the move list is written again from the new move";
    }
    if (c.engineSide != NO_COLOR) {
      EXPECT_NE(controller->Marks().selected, Sq("b0"));
    }
  }
}

TEST_F(PlayTest, ClicksPickRepickAndMoveAndTheMarksFollow) {
  controller->OnBoardClick(Sq("h2"));
  EXPECT_EQ(controller->Marks().selected, Sq("h2"));
  controller->OnBoardClick(Sq("b2"));  // another piece of the side to move: picked instead
  EXPECT_EQ(controller->Marks().selected, Sq("b2"));
  controller->OnBoardClick(Sq("e2"));
  EXPECT_EQ(Game().Current()->move, M("b2e2"));
  EXPECT_EQ(controller->Marks().selected, Sq("e2"));
  EXPECT_EQ(controller->Marks().origin, Sq("b2"));
  controller->OnBoardClick(Sq("e3"));  // the mover's piece is no piece of the side to move
  EXPECT_EQ(Plies(), 1);
  EXPECT_TRUE(controller->ClocksRunning());
  EXPECT_EQ(host.sounds, std::vector<std::string>{"mov.wav"});
}

TEST_F(PlayTest, ChoosingAVariationShowsTheChosenMoveAtAnyPly) {
  CGameChess game;
  for (const char* m : {"h2e2", "h9g7", "h0g2"}) ASSERT_NE(game.AddMove(*game.Current(), M(m)), nullptr);
  ASSERT_NE(game.AddMove(*game.root.children[0], M("b9c7")), nullptr);
  Open(game);
  controller->ChooseMoveLine(2);
  ASSERT_EQ(Game().Current()->move, M("h9g7"));
  const CMoveNode& second = *Game().root.children[0];
  host.refreshes.clear();
  controller->ChooseVariation(1);
  EXPECT_EQ(Game().Current()->move, M("b9c7"));
  EXPECT_EQ(Plies(), 2);
  EXPECT_EQ(second.MainChild()->move, M("b9c7")) << "the chosen line is the main line now";
  EXPECT_EQ(host.refreshes.size(), 1u) << "one step, one refresh";
  EXPECT_EQ(host.refreshes.back().lineFrom, 2);
  controller->ChooseVariation(1);  // the shown move itself: nothing
  EXPECT_EQ(Game().Current()->move, M("b9c7"));
}

TEST_F(PlayTest, MoveListRowsBrowseToTheirPly) {
  Play(kFourPlies);
  controller->ChooseMoveLine(1);
  EXPECT_EQ(Plies(), 1);
  controller->ChooseMoveLine(0);
  EXPECT_EQ(Plies(), 0);
  controller->ChooseMoveLine(4);
  EXPECT_EQ(Plies(), 4);
  // While the engine plays a side, the lists browse nowhere.
  controller->OnThinkSide(BLACK);
  controller->ChooseMoveLine(2);
  EXPECT_EQ(Plies(), 4);
}

TEST_F(PlayTest, ASetUpReplacesAGameWithMovesAndKeepsTheOrientation) {
  Play(kFourPlies);
  controller->OnRotate(BoardOrientation::FilesMirrored);
  const std::optional<CPosition> start = controller->SetupStartPosition(SetupSource::TwoKings);
  ASSERT_TRUE(start);
  CGameChess setUp;
  ASSERT_TRUE(setUp.LoadFen(start->GetFen()));
  host.refreshes.clear();
  controller->ApplySetupGame(std::move(setUp));
  EXPECT_EQ(Game().Current(), &Game().root);
  EXPECT_EQ(LineLength(), 0);
  EXPECT_EQ(host.refreshes.back().lineFrom, 0) << "both lists are written again";
  EXPECT_EQ(controller->Orientation(), BoardOrientation::FilesMirrored);
  EXPECT_EQ(doc->LegalMoves().size(), 2u);
}

// While it thinks, the engine's arrows and state show; a resignation takes the arrows at once
// and stops the engine, and the pane says it stopped once the stop has completed.
TEST_F(PlayTest, ResigningWhileTheEngineThinksStopsItsPaneAndArrows) {
  controller->OnThinkSide(BLACK);
  Play("h2e2");
  SetEngineState(EngineState::Thinking);
  EngineSays("info depth 3 score 10 pv h9g7 h0g2\n");
  ASSERT_NE(controller->Arrows(), NO_ARROWS);
  ASSERT_EQ(controller->EngineStatus().substr(0, Text(u"Mainframe", u"ai_working").size()),
            Text(u"Mainframe", u"ai_working"));
  controller->OnResign();
  EXPECT_EQ(Game().header.result, RESULT_BLACK_WINS);
  EXPECT_TRUE(Requests().stopRequest);
  EXPECT_EQ(controller->Arrows(), NO_ARROWS);
  // Output of the search that is being stopped brings no arrows back.
  EngineSays("info depth 4 score 12 currmove h9g7 pv h9g7 h0g2\n");
  EXPECT_EQ(controller->Arrows(), NO_ARROWS);
  SetEngineState(EngineState::Idle);
  engine->OnEngineMessage(Message(WM_ENGINE_STATE));
  EXPECT_EQ(controller->EngineStatus(), Text(u"Mainframe", u"ai_stopped") + u" ");
  EngineMoves("h9g7");
  EXPECT_EQ(Plies(), 1) << "and its answer is not played";
}

TEST_F(PlayTest, DrawRuleEndsOnlyAnOpenGame) {
  setup.var.judgedraw = true;
  Paste("3k5/9/9/9/9/r8/9/9/R8/4K4 w - - 0 1");
  for (int i = 0; i < 30; ++i) Play("a1a2 a4a3 a2a1 a3a4");
  ASSERT_EQ(Game().PliesSinceCapture(), 120);
  controller->OnBoardClick(SQ_NONE);
  EXPECT_EQ(Game().header.result, RESULT_DRAW);
  EXPECT_TRUE(controller->IsGameOver());
  CGameHeader header = Game().header;
  header.result = RESULT_RED_WINS;
  controller->SetHeader(header);
  controller->OnBoardClick(Sq("a1"));
  EXPECT_EQ(Game().header.result, RESULT_RED_WINS);
}

TEST_F(PlayTest, AMoveFromTheMovePaneObeysTheBoardsChecks) {
  controller->OnThinkSide(BLACK);
  controller->OnPlayMoveMessage(M("h2e2"));
  EXPECT_EQ(Plies(), 1);
  controller->OnPlayMoveMessage(M("h9g7"));  // the engine's side
  EXPECT_EQ(Plies(), 1);
  controller->OnThinkSide(BLACK);
  SetEngineState(EngineState::Thinking);
  controller->OnPlayMoveMessage(M("h9g7"));
  EXPECT_EQ(Plies(), 1);
}

// A pick made before the engine takes its side moves nothing; a pick of the side the person
// keeps still moves, for red and for black.
TEST_F(PlayTest, APickBeforeTheEngineTakesItsSideMovesNothing) {
  struct Case {
    const char* name;
    const char* before;
    const char* pick;
    Color engineTakes;
    const char* target;
    bool moves;
  };
  const Case cases[] = {
      {"red's pick, the engine takes red", "", "h2", RED, "e2", false},
      {"red's pick, the engine takes black", "", "h2", BLACK, "e2", true},
      {"black's pick, the engine takes black", "h2e2", "h9", BLACK, "g7", false},
      {"black's pick, the engine takes red", "h2e2", "h9", RED, "g7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameWith(c.before);
    const int before = Plies();
    controller->OnBoardClick(Sq(c.pick));
    controller->OnThinkSide(c.engineTakes);
    if (!c.moves) SetEngineState(EngineState::Thinking);  // its turn: it thinks
    EXPECT_EQ(controller->Marks().selected, c.moves ? Sq(c.pick) : SQ_NONE);
    controller->OnBoardClick(Sq(c.target));
    EXPECT_EQ(Plies(), before + (c.moves ? 1 : 0));
    SetEngineState(EngineState::Idle);
  }
}

// The second click obeys the pick's rule: no move while the engine thinks its own move.
TEST_F(PlayTest, NoBoardMoveWhileTheEngineThinksItsMove) {
  controller->OnBoardClick(Sq("h2"));
  SetEngineState(EngineState::Thinking);
  controller->OnBoardClick(Sq("e2"));
  EXPECT_EQ(Plies(), 0);
  SetEngineState(EngineState::Idle);
  controller->OnBoardClick(Sq("e2"));
  EXPECT_EQ(Plies(), 1);
}

TEST_F(PlayTest, ResigningWithoutAnEngineGivesTheWinToTheOtherSide) {
  struct Case {
    const char* moves;
    GameResult result;
  };
  for (const Case& c : {Case{"", RESULT_BLACK_WINS}, Case{"h2e2", RESULT_RED_WINS}}) {
    SCOPED_TRACE(c.moves);
    NewGameWith(c.moves);
    controller->OnResign();
    EXPECT_EQ(Game().header.result, c.result);
    EXPECT_TRUE(controller->IsGameOver());
  }
}

// With black first, the second row stands for the start too, and each later row for its ply.
TEST_F(PlayTest, MoveListRowsOfAGameBlackOpens) {
  Paste("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1");
  Play("h9g7 h2e2 i9h9");
  struct Case {
    int row;
    int plies;
    int shownRow;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{2, 1, 2}, Case{4, 3, 4}, Case{1, 0, 0}, Case{3, 2, 3}}) {
    SCOPED_TRACE(c.row);
    controller->ChooseMoveLine(c.row);
    EXPECT_EQ(Plies(), c.plies);
    EXPECT_EQ(controller->MoveLineOfCurrentNode(), c.shownRow);
  }
}

// A file's name is shown in the title as the person typed it, from a file opened or a game of
// the library.
TEST_F(PlayTest, TheTitleShowsAChineseFileNameAsTyped) {
  Play("h2e2");
  const std::filesystem::path path = dir.Path() / "象棋对局.xml";
  controller->OnFileSaveAs(path);
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  OpenFile(path);
  EXPECT_EQ(controller->Title().text, u"象棋对局.xml");
  controller->LoadLibraryGame(std::make_shared<CGameChess>(), "对局二.xml");
  EngineIdle();
  EXPECT_EQ(controller->Title().text, u"对局二.xml");
}

// What the program opens it can save again. Control characters written plainly grow fourfold
// in the file the program writes, as references: a game whose file would be beyond what the
// program reads is not taken, from a file or from the library, and a box says why; one within
// is taken.
TEST_F(PlayTest, AGameTooLargeToSaveAgainIsNotTaken) {
  auto file = [](std::size_t controls) {
    return "<game id=\"Chinese Chess\"><fen>" + std::string(START_FEN) + "</fen><comment>" +
           std::string(controls, '\x01') + "</comment><movelist/></game>";
  };
  const struct {
    const char* name;
    std::size_t controls;
    bool taken;
  } cases[] = {
      {"beyond the limit once written", kXmlMaxBytes / 4 + 1, false},
      {"within it", kXmlMaxBytes / 4 - 1000, true},
  };
  Play("h2e2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = dir.Write("large.xml", file(c.controls));
    auto fromLibrary = std::make_shared<CGameChess>();
    ASSERT_EQ(LoadXmlGame(*fromLibrary, path), 0);
    const std::vector<std::u16string> boxes =
        c.taken ? std::vector<std::u16string>{} : std::vector<std::u16string>{Text(u"App", u"open_too_large")};
    for (auto open : {std::function<void()>([&] { OpenFile(path); }),
                      std::function<void()>([&] { controller->LoadLibraryGame(fromLibrary, "large.xml"); })}) {
      host.messages.clear();
      open();
      EngineIdle();
      EXPECT_EQ(host.messages, boxes);
      EXPECT_EQ(Game().root.comment.size(), c.taken ? c.controls : 0u);
      EXPECT_EQ(LineLength(), c.taken ? 0 : 1);
    }
  }
}

// The opening classifier of the program folder, so that the game's openings are named.
class OpeningTest : public PlayTest {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(XQ_ECCO_LIBRARY, dir.Path() / std::filesystem::path(XQ_ECCO_LIBRARY).filename());
    PlayTest::SetUp();
  }
  std::u16string OpeningName() { return ToCString(controller->Opening().opening); }
};

// A take-back leaves the title and the opening of the move shown, or those of the game's start,
// in a new game and in a game from a file.
TEST_F(OpeningTest, ATakeBackLeavesTheTitleAndTheOpeningOfTheShownMove) {
  const std::filesystem::path path = dir.Path() / "对局.xml";
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "a game from a file" : "a new game");
    controller->OnNewGame();
    EngineIdle();
    if (fromFile) {
      controller->OnFileSaveAs(path);
      OpenFile(path);
    }
    const WindowTitle start = controller->Title();
    Play("h2e2 h9g7");
    ASSERT_EQ(OpeningName(), u"中炮对进左马");
    ASSERT_EQ(controller->Title(), WindowTitle::Named(u"马８进７"));
    controller->OnTakeBack();
    EXPECT_EQ(controller->Title(), WindowTitle::Named(u"炮二平五"));
    EXPECT_EQ(OpeningName(), u"中炮局");
    ASSERT_FALSE(host.refreshes.empty());
    EXPECT_TRUE(host.refreshes.back().opening);
    controller->OnTakeBack();
    EXPECT_EQ(controller->Title(), start);
    EXPECT_EQ(OpeningName(), u"");
  }
}

TEST(SessionClocks, CountForTheSideAndWrapAt100Minutes) {
  SessionClocks clocks;
  clocks.minutes[BLACK] = 99;
  clocks.seconds[BLACK] = 58;
  EXPECT_FALSE(clocks.Tick(BLACK));
  EXPECT_EQ(clocks.seconds[BLACK], 59);
  EXPECT_TRUE(clocks.Tick(BLACK));
  EXPECT_EQ(clocks.minutes[BLACK], 0);
  EXPECT_EQ(clocks.seconds[BLACK], 0);
  EXPECT_EQ(clocks.seconds[RED], 0);
}

TEST_F(PlayTest, ClocksRunFromTheFirstMoveUntilTheGameEnds) {
  EXPECT_FALSE(controller->ClockTick());
  EXPECT_EQ(controller->Clocks().seconds[RED], 0);
  Play("h2e2");
  for (int i = 0; i < 60; ++i) controller->ClockTick();
  EXPECT_EQ(controller->Clocks().minutes[BLACK], 1) << "black is to move";
  controller->OnResign();
  controller->ClockTick();
  EXPECT_EQ(controller->Clocks().seconds[BLACK], 0);
  EXPECT_EQ(controller->Clocks().minutes[BLACK], 1);
}

}  // namespace
