#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <mutex>

#include "app_harness.h"
#include "book_file.h"
#include "book_key.h"
#include "book_square.h"
#include "command_ids.h"
#include "control_helpers.h"
#include "dlg_chart_score.h"
#include "game_controller.h"
#include "lang_text.h"
#include "main_frame.h"
#include "notation.h"
#include "person_steps.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"
#include "xml_game_file.h"

namespace {

Move M(const char* iccs) { return MoveFromIccs(iccs); }

class FramePlay : public ::testing::Test {
 protected:
  // Starts the program with a fake engine run with options.
  void Start(const std::vector<std::string>& options = {}) {
    h.AddEngine("vqchess", options);
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
    doc = h.app->Doc();
    // The engine is idle once its options are through.
    ASSERT_TRUE(WaitFor([&] { return Received().find("setoption hash") != std::string::npos; }));
  }

  CGameController& C() const { return *h.app->Controller(); }
  std::string Received() const { return h.Received(); }
  int Plies() const { return doc->Game().Current()->state.plyCount; }
  const CGameChess& Game() const { return doc->Game(); }
  bool WaitForPlies(int plies) {
    return WaitFor([&] { return Plies() == plies; });
  }
  std::size_t Count(const std::string& text) const {
    const std::string received = Received();
    std::size_t n = 0;
    for (auto at = received.find(text); at != std::string::npos; at = received.find(text, at + 1)) ++n;
    return n;
  }

  AppHarness h;
  CMainFrame* frame = nullptr;
  const CVqUIDoc* doc = nullptr;
};

TEST_F(FramePlay, EngineAnswersTheUsersMoveAndTheClocksRun) {
  Start({"--move", "h9g7"});
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  ASSERT_TRUE(WaitForPlies(2));
  EXPECT_EQ(Game().Current()->move, M("h9g7"));
  EXPECT_NE(Received().find("position fen " + std::string(START_FEN) + " moves h2e2"), std::string::npos);
  EXPECT_TRUE(C().ClocksRunning());
  EXPECT_EQ(frame->View()->MoveList()->count(), 3);  // the start line and two moves
  EXPECT_EQ(frame->StatusPaneText(StatusPane::Turn), LangText(u"Mainframe", u"white_turn"));
  EXPECT_FALSE(h.seams.sounds.empty());
}

TEST_F(FramePlay, BookMoveIsPlayedWithoutAsking) {
  CPosition afterCannon;
  afterCannon.SetFen(START_FEN);
  {
    CGameChess game;
    game.AddMove(*game.Current(), M("h2e2"));
    afterCannon = game.Current()->position;
  }
  std::filesystem::create_directories(h.dir.Path() / "openbook");
  BookFile book((h.dir.Path() / "openbook" / "vqchess.obk").string());
  book.Add(BookRow{BookKey(afterCannon), BookMove(M("h9g7")), 100});
  Start();
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  EXPECT_EQ(Plies(), 2);
  EXPECT_EQ(Game().Current()->move, M("h9g7"));
  ASSERT_TRUE(h.WaitForEngineThread());
  EXPECT_EQ(Received().find("go "), std::string::npos);
}

TEST_F(FramePlay, TakeBackDuringTheEnginesTurnRemovesTheUsersMove) {
  Start({"--move", "h9g7", "--delay", "300"});
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  ASSERT_TRUE(WaitForPlies(2));
  PlayAsPerson(C(), M("b0c2"));
  ASSERT_TRUE(WaitFor([&] { return Count("go ") == 2 && C().Engine().State() == EngineState::Thinking; }));
  frame->Commands().Run(ID_TAKE_BACK);
  // Black, the engine, to move: only red's move goes.
  EXPECT_EQ(Plies(), 2);
  EXPECT_EQ(Game().Last(), Game().Current());
  EXPECT_EQ(frame->View()->MoveList()->count(), 3);
  EXPECT_TRUE(doc->LegalMoves().contains(M("b0c2")));
  // The stopped search's answer is not played: once the search has ended, the window has
  // had whatever the thread made of its answer.
  ASSERT_TRUE(WaitFor([&] { return C().Engine().State() == EngineState::Idle; }));
  ASSERT_TRUE(h.WaitForEngineThread());
  EXPECT_EQ(Plies(), 2);
  EXPECT_TRUE(h.seams.boxes.empty()) << "it is not taken for a move either";
  // Red to move against the engine's black: the engine's reply and red's move both go.
  frame->Commands().Run(ID_TAKE_BACK);
  EXPECT_EQ(Plies(), 0);
  EXPECT_EQ(frame->View()->MoveList()->count(), 0) << "a game without moves lists none";
}

TEST_F(FramePlay, ResignationWhileTheEngineThinksAddsNoMove) {
  Start({"--move", "h9g7", "--delay", "300"});
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  ASSERT_TRUE(WaitFor([&] { return Count("go ") == 1 && C().Engine().State() == EngineState::Thinking; }));
  frame->Commands().Run(ID_RESIGN);
  EXPECT_EQ(Game().header.result, RESULT_BLACK_WINS);
  EXPECT_TRUE(C().IsGameOver());
  // Once the search has ended, the window has had whatever the thread made of its answer.
  ASSERT_TRUE(WaitFor([&] { return C().Engine().State() == EngineState::Idle; }));
  ASSERT_TRUE(h.WaitForEngineThread());
  EXPECT_EQ(Plies(), 1);
}

TEST_F(FramePlay, MateEndsTheGameAndLocksTheBoard) {
  Start();
  // The pawn checks from e8, guarded by the chariot on e1; the kings' file and the second
  // chariot close d9 and f9.
  ASSERT_TRUE(PasteAsPerson(h, "4k4/9/4P4/9/9/9/9/9/4R4/3K1R3 w - - 0 1"));
  PlayAsPerson(C(), M("e7e8"));
  EXPECT_TRUE(C().IsGameOver());
  EXPECT_EQ(Game().header.result, RESULT_RED_WINS);
  EXPECT_FALSE(C().ClocksRunning());
}

TEST_F(FramePlay, IllegalBestMoveIsNeverPlayedAndSaidOnce) {
  Start({"--move", "a0a5"});
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  ASSERT_TRUE(WaitFor([&] { return !h.seams.boxes.empty(); }));
  EXPECT_EQ(Plies(), 1);
  EXPECT_EQ(h.seams.BoxTexts(), QStringList{LangText(u"Mainframe", u"engine_bad_move")});
}

TEST_F(FramePlay, InfoLinesFillTheDetailsTheRingAndTheStatusPane) {
  Start({"--infinite", "--move", "h9g7", "--info",
         "info depth 12 score 28 nodes 350000 time 1000 pv h9g7 h0g2\ninfo currmove h9g7"});
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  const QString variation = QStringLiteral("马８进７");
  ASSERT_TRUE(WaitFor([&] { return frame->DetailPane()->ThinkingText().contains(variation); }));
  const QString details = frame->DetailPane()->ThinkingText();
  EXPECT_TRUE(details.startsWith(LangText(u"Mainframe", u"front_think") + " " + LangText(u"Mainframe", u"depth") +
                                 "12 " + LangText(u"Mainframe", u"score") + "-28"))
      << details.toStdString();
  EXPECT_EQ(C().GetPvLine(), Game().Current()->position.GetFen() + " moves h9g7 h0g2 ");
  ASSERT_TRUE(WaitFor([&] { return frame->StatusPaneText(StatusPane::Engine).endsWith("350K/s"); }));
  EXPECT_TRUE(frame->StatusPaneText(StatusPane::Engine).contains(LangText(u"Mainframe", u"cur_mv") + variation));
  EXPECT_EQ(frame->ScoreChart()->Scores(), std::vector<int>{-28}) << "ply 1, in red's view";
  // The engine's move clears the pane and the ring: they belong to the position shown.
  frame->Commands().Run(ID_MOVE_NOW);
  h.seams.Advance(1000);
  ASSERT_TRUE(WaitForPlies(2));
  EXPECT_TRUE(C().GetPvLine().empty());
  EXPECT_TRUE(frame->DetailPane()->ThinkingText().isEmpty());
}

// Chunks that come one after the other each add their entries once.
TEST_F(FramePlay, TwoChunksLeaveEachEntryOnceInTheDetails) {
  Start();
  for (const char* chunk : {"info depth 5 score 1 pv h2e2\n", "info depth 6 score 2 pv h2e2 h9g7\n"})
    h.app->EngineSession()->OnEngineMessage({WM_ENGINE_INFO, 0, 0, chunk});
  const QString details = frame->DetailPane()->ThinkingText();
  for (const char* depth : {"5 ", "6 "}) EXPECT_EQ(details.count(LangText(u"Mainframe", u"depth") + depth), 1) << depth;
}

// The engine commands' check marks follow the side the engine plays, red or black.
TEST_F(FramePlay, TheEngineSidesCheckMarksFollowTheSideItPlays) {
  Start();
  struct Case {
    int command;
    bool red, black;
  };
  for (const Case& c : {Case{ID_THINK_BLACK, false, true}, Case{ID_THINK_BLACK, false, false},
                        Case{ID_THINK_RED, true, false}, Case{ID_THINK_RED, false, false}}) {
    SCOPED_TRACE(c.command);
    frame->Commands().Run(c.command);
    EXPECT_EQ(frame->Commands().Action(ID_THINK_RED)->isChecked(), c.red);
    EXPECT_EQ(frame->Commands().Action(ID_THINK_BLACK)->isChecked(), c.black);
  }
}

TEST_F(FramePlay, SecondMoveNowWithinTheWaitAsksOnce) {
  Start({"--infinite", "--move", "h9g7"});
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  ASSERT_TRUE(WaitFor([&] { return C().Engine().State() == EngineState::Thinking; }));
  frame->Commands().Run(ID_MOVE_NOW);
  frame->Commands().Run(ID_MOVE_NOW);
  EXPECT_EQ(h.seams.PendingTimers(), 1u);
  // The wait runs on the clock alone: a request before its end would have left no timer.
  h.seams.Advance(999);
  EXPECT_EQ(h.seams.PendingTimers(), 1u) << "not before the wait is over";
  EXPECT_EQ(Count("stop"), 0u);
  h.seams.Advance(1);
  ASSERT_TRUE(WaitForPlies(2));
  EXPECT_EQ(Count("stop"), 1u);
}

TEST_F(FramePlay, CommentIsStoredAsTypedAndSurvivesSaveAndReload) {
  Start();
  PlayAsPerson(C(), M("h2e2"));
  frame->DetailPane()->SetComment("");
  auto* editor = frame->DetailPane()->findChild<QPlainTextEdit*>(ControlName(CWorkSpaceBarDetail::COMMENT_ID));
  ASSERT_NE(editor, nullptr);
  editor->insertPlainText("a<b>c & 中炮");  // as typed
  const auto path = h.dir.Path() / "saved.xml";
  h.seams.saveNames.push_back(QString::fromStdString(path.string()));
  frame->Commands().Run(ID_FILE_SAVE_AS);
  CGameChess loaded;
  ASSERT_EQ(LoadXmlGame(loaded, path), 0);
  ASSERT_FALSE(loaded.root.children.empty());
  EXPECT_EQ(loaded.root.children[0]->comment, "abc & 中炮");  // the file keeps no angle brackets
  EXPECT_EQ(Game().Current()->comment, "a<b>c & 中炮");
}

TEST_F(FramePlay, UcciOkShowsTheEnginesTextInTheDetails) {
  Start();
  ASSERT_TRUE(WaitFor([&] { return frame->DetailPane()->ThinkingText().contains("ucciok"); }));
  EXPECT_TRUE(frame->DetailPane()->ThinkingText().contains("Fake Engine"));
}

TEST_F(FramePlay, AnalysisFillsTheDetailsAndBrowsingRestartsItOnTheShownPosition) {
  Start({"--infinite"});
  PlayAsPerson(C(), M("h2e2"));
  PlayAsPerson(C(), M("h9g7"));
  frame->Commands().Run(ID_BROWSE_START);
  frame->Commands().Run(ID_ANALYZE);
  // The fake engine writes "info depth 1 score 10 pv h2e2" when a search starts: legal here.
  ASSERT_TRUE(WaitFor([&] { return !C().GetPvLine().empty(); }));
  EXPECT_EQ(C().GetPvLine(), std::string(START_FEN) + " moves h2e2 ");
  EXPECT_TRUE(frame->DetailPane()->ThinkingText().startsWith(LangText(u"Mainframe", u"front_think")));
  EXPECT_TRUE(frame->StatusPaneText(StatusPane::Engine).startsWith(LangText(u"Mainframe", u"ai_working")));
  frame->Commands().Run(ID_BROWSE_FORWARD);
  EXPECT_EQ(Plies(), 1);
  ASSERT_TRUE(WaitFor([&] { return Count("go ponder") == 2; }));
  const std::string received = Received();
  const auto stop = received.find("stop");
  ASSERT_NE(stop, std::string::npos);
  EXPECT_NE(received.find(" moves h2e2 \ngo ponder", stop), std::string::npos);
}

// An engine that floods its output leaves a bounded text in the details, and the window goes
// on answering the person.
TEST_F(FramePlay, AFloodingEngineLeavesABoundedTextAndTheWindowAnswers) {
  Start({"--flood", "600000", "--answer", "info depth 2 score 3 pv h2e2"});
  frame->Commands().Run(ID_THINK_RED);
  const QString last = LangText(u"Mainframe", u"depth") + "2 ";
  // The flood takes long under the sanitizers on a busy machine.
  ASSERT_TRUE(WaitFor([&] { return frame->DetailPane()->ThinkingText().contains(last); }, 4 * kWaitLimit));
  EXPECT_EQ(C().EngineOutput().Entries().size(), CEngineOutput::MAX_ENTRIES);
  const QString text = frame->DetailPane()->ThinkingText();
  EXPECT_TRUE(text.startsWith(LangText(u"Mainframe", u"front_think")));
  EXPECT_EQ(text.count(LangText(u"Mainframe", u"front_think")), qsizetype(CEngineOutput::MAX_ENTRIES));
  // A key the person presses now is handled within moments.
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  frame->View()->setFocus();
  QCoreApplication::postEvent(frame->View(), new QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier));
  QCoreApplication::postEvent(frame->View(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier));
  EXPECT_TRUE(WaitFor([&] { return C().Engine().PonderOn(); }));
}

TEST_F(FramePlay, AnEngineThatDiesIsReportedOnceAndTheGameStays) {
  Start({"--die-on-go"});
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  ASSERT_TRUE(WaitFor([&] { return !h.seams.boxes.empty(); }));
  EXPECT_EQ(h.seams.BoxTexts(), QStringList{LangText(u"Mainframe", u"engine_exited")});
  EXPECT_EQ(Plies(), 1);
  // Another search does not bring a second box.
  PlayAsPerson(C(), M("h9g7"));
  ASSERT_TRUE(h.WaitForEngineThread());
  EXPECT_EQ(h.seams.boxes.size(), 1u);
}

}  // namespace
