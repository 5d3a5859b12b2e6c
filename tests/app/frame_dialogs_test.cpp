/*
 * Drives the main frame through its modal dialogs and checks what each one leaves in the game and
 * the window. The dialogs are a game list for a chess library file, the two-kings board setup, an
 * engine command console and the score chart. Each test swaps in its own dialog handler through
 * the harness seams, runs a frame command, and then checks the document, the controller and the
 * frame. SetUp starts a scripted engine that answers h9g7 with a score of 28. It then waits for
 * the engine's "setoption hash" line, so each test begins after the handshake.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "app_harness.h"
#include "cbl_writer.h"
#include "command_ids.h"
#include "dlg_chart_score.h"
#include "game_controller.h"
#include "lang_text.h"
#include "main_frame.h"
#include "notation.h"
#include "person_steps.h"
#include "vq_ui_doc.h"
#include "workspace_bar_detail.h"

namespace {

Move M(const char* iccs) { return MoveFromIccs(iccs); }

class FrameDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scripted reply gives the chart its one score; a search from the engine on black
    // therefore reads 28 and shows as -28.
    h.AddEngine("vqchess", {"--move", "h9g7", "--answer", "info depth 12 score 28 pv h9g7\nbestmove h9g7"});
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
    doc = h.app->Doc();
    // Tests may only run commands once the hash option is sent, which is the last step of the
    // engine's startup that the harness can see.
    ASSERT_TRUE(WaitFor([&] { return h.Received().find("setoption hash") != std::string::npos; }));
  }
  // Waits until the engine has stopped and the frame has run what waited for it.
  void Settle() { ASSERT_TRUE(h.WaitForEngineThread()); }
  CGameController& C() const { return *h.app->Controller(); }
  const CGameChess& Game() const { return doc->Game(); }

  AppHarness h;
  CMainFrame* frame = nullptr;
  const CVqUIDoc* doc = nullptr;
};

TEST_F(FrameDialogs, ACblGameChosenFromTheListIsLoadedAndACancelKeepsTheGame) {
  CblLibraryFixture library;
  library.name = "lib";
  for (const char* moves : {"h2e2 h9g7", "b2e2 b9c7 b0c2"}) {
    CblGameFixture game;
    game.moves = CblMainLine(moves);
    library.games.push_back(game);
  }
  // The second argument of CblFile is passed as true for this library; the test then relies on the
  // file opening as a two-row list.
  const auto path = h.dir.Write("lib/two.cbl", CblFile(library, true));
  PlayAsPerson(C(), M("c3c4"));
  // Cancelled: nothing happens, no message.
  h.seams.openNames.push_back(QString::fromStdString(path.string()));
  // No modal handler is set yet, so the list dialog returns without a choice and the c3c4 game
  // must stay as it is.
  frame->Commands().Run(ID_FILE_OPEN);
  Settle();
  EXPECT_EQ(Game().Current()->move, M("c3c4"));
  EXPECT_TRUE(h.seams.boxes.empty());
  // The second game chosen.
  h.seams.modal = [](QDialog& dialog) {
    auto* list = dialog.findChild<QTableView*>();
    // Row 1 is the second game, "b2e2 b9c7 b0c2": three plies, so both the main line length and
    // the current ply must come out as 3.
    list->selectRow(1);
    dialog.accept();
    return dialog.result();
  };
  h.seams.openNames.push_back(QString::fromStdString(path.string()));
  frame->Commands().Run(ID_FILE_OPEN);
  Settle();
  EXPECT_EQ(GetMainLineLength(Game().root), 3);
  EXPECT_EQ(Game().Current()->state.plyCount, 3);
  // The title starting with the file's name shows the loaded game replaced the unsaved one.
  EXPECT_TRUE(frame->windowTitle().startsWith("two.cbl"));
}

TEST_F(FrameDialogs, SetUpFromTheTwoKingsReplacesTheGame) {
  PlayAsPerson(C(), M("h2e2"));
  h.seams.modal = [](QDialog& dialog) {
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_SETUP_KINGS);
  EXPECT_TRUE(Game().root.position.GetFen().starts_with("5k3/9/9/9/9/9/9/9/9/4K4 w"));
  EXPECT_EQ(Game().Current(), &Game().root);
  // Red's king stands on e0 and Black's on f9. e1 and d0 are the two legal moves; f0 would put the
  // kings face to face on an open file.
  EXPECT_EQ(doc->LegalMoves().size(), 2u);
}

TEST_F(FrameDialogs, EngineCommandsGoThroughTheEngineThreadAndTheirRepliesShow) {
  // The handshake's own "readyok" has been read before the dialog opens: the dialog shows
  // only the replies to its commands.
  ASSERT_TRUE(h.WaitForEngineThread());
  QString output;
  h.seams.modal = [&](QDialog& dialog) {
    // The blank line in the middle is dropped: the engine must receive the two commands back to
    // back, as the later find checks.
    dialog.findChild<QPlainTextEdit*>("c1094")->setPlainText("setoption name Foo value 1\n\nisready");
    dialog.findChild<QAbstractButton*>("c1081")->click();
    auto* box = dialog.findChild<QPlainTextEdit*>("c1096");
    EXPECT_TRUE(WaitFor([&] { return box->toPlainText().contains("readyok"); }));
    output = box->toPlainText();
    // Rejecting only closes the console; the commands were already sent by the click.
    return QDialog::Rejected;
  };
  frame->Commands().Run(ID_ENGINE_COMMANDS);
  // The engine notes what it reads before it answers.
  EXPECT_NE(h.Received().find("setoption name Foo value 1\nisready"), std::string::npos);
  EXPECT_TRUE(output.contains("readyok"));
  // The same reply also reaches the detail pane's thinking text, not only the dialog's own box.
  EXPECT_TRUE(frame->DetailPane()->ThinkingText().contains("readyok"));
}

TEST_F(FrameDialogs, DeepScoresReachTheChartInRedsView) {
  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(C(), M("h2e2"));
  // Ply 2 is the engine's h9g7 answer to the person's h2e2.
  ASSERT_TRUE(WaitFor([&] { return Game().Current()->state.plyCount == 2; }));
  ASSERT_EQ(frame->ScoreChart()->Scores().size(), 1u);
  EXPECT_EQ(frame->ScoreChart()->Scores()[0], -28);
  frame->Commands().Run(ID_VIEW_CHART);
  EXPECT_TRUE(frame->ScoreChart()->isVisible());
  frame->Commands().Run(ID_NEW_GAME);
  Settle();
  // A new game clears the chart, so scores from one game never carry into the next.
  EXPECT_TRUE(frame->ScoreChart()->Scores().empty());
}

}  // namespace
