#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "app_harness.h"
#include "command_ids.h"
#include "lang_text.h"
#include "main_frame.h"
#include "notation.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"

namespace {

Move M(const char* iccs) { return MoveFromIccs(iccs); }

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.AddEngine();
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
    view = frame->View();
    doc = h.app->Doc();
  }

  void Click(const char* square) {
    const Square s = Square(MoveFromIccs(std::string(square) + "a0") & 0xFF);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->Painter().SquareToPoint(s, view->orientation));
  }
  QStringList Lines(const QListWidget* list) const {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  int Plies() const { return doc->Game().Current()->state.plyCount; }

  AppHarness h;
  CMainFrame* frame = nullptr;
  CVqUIView* view = nullptr;
  CVqUIDoc* doc = nullptr;
};

TEST_F(ViewTest, ClicksPickRepickAndMove) {
  Click("h2");
  EXPECT_EQ(view->selectedSquare, Square(7 + 18));
  Click("b2");  // another piece of the side to move: picked instead
  EXPECT_EQ(view->selectedSquare, Square(1 + 18));
  Click("b8");  // an illegal target behind the cannon on b7: nothing happens
  EXPECT_EQ(Plies(), 0);
  EXPECT_EQ(view->selectedSquare, Square(1 + 18));
  Click("e2");
  EXPECT_EQ(Plies(), 1);
  EXPECT_EQ(doc->Game().Current()->move, M("b2e2"));
  EXPECT_EQ(view->originSquare, Square(1 + 18));
  EXPECT_EQ(view->selectedSquare, Square(4 + 18));
  Click("e3");  // an empty point after a move: the mover's piece is no piece of the side to move
  EXPECT_EQ(Plies(), 1);
}

TEST_F(ViewTest, LockedBoardTakesNoMoveAndOffBoardClicksDoNothing) {
  view->inputLocked = true;
  Click("h2");
  Click("e2");
  EXPECT_EQ(Plies(), 0);
  view->inputLocked = false;
  const BoardGeometry& g = view->Painter().Geometry();
  for (QPoint p : {QPoint(g.marginX + g.cell / 2, g.FirstY()), QPoint(-5, -5), QPoint(g.imageRight + 3, 40),
                   QPoint(g.FirstX(), g.boardBottom + g.cell)}) {
    QTest::mouseClick(view, Qt::LeftButton, {}, p);
    EXPECT_EQ(view->selectedSquare, SQ_NONE);
  }
}

TEST_F(ViewTest, MoveListLinesAndVariationLetters) {
  for (const char* m : {"h2e2", "h9g7", "h0g2"}) frame->OnUserMove(M(m));
  const QString start = LangText(u"View", u"game_started");
  EXPECT_EQ(Lines(view->MoveList()), (QStringList{start, "1.  炮二平五  ", "    马８进７  ", "2.  马二进三  "}));
  // Filling from the root numbers red moves to a width of six and marks variations and comments.
  CGameChess& game = doc->Game();
  game.AddMove(*game.root.children[0], M("b9c7"));
  game.root.children[0]->children[0]->SetComment("note");
  view->FillMoveListFromRoot();
  EXPECT_EQ(Lines(view->MoveList()),
            (QStringList{start, "1.    炮二平五  ", "      马８进７  m*", "2.    马二进三  "}));
  view->SelectMoveLine(2);
  EXPECT_EQ(Lines(view->VariationList()), (QStringList{"A.    马８进７", "B.    马２进３"}));
  view->SelectMoveLine(500);
  EXPECT_EQ(view->MoveList()->currentRow(), 3);
}

TEST_F(ViewTest, SelectingFromCodeDoesNotBrowseAndAUsersChoiceDoes) {
  for (const char* m : {"h2e2", "h9g7", "h0g2"}) frame->OnUserMove(M(m));
  view->SelectMoveLine(1);
  EXPECT_EQ(Plies(), 3);
  view->MoveList()->setCurrentRow(2);  // as a click does
  EXPECT_EQ(Plies(), 2);
  // While the engine plays a side, browsing is refused and the list shows the board again.
  frame->Commands().Run(ID_THINK_RED);
  view->MoveList()->setCurrentRow(3);
  EXPECT_EQ(Plies(), 2);
  EXPECT_EQ(view->MoveList()->currentRow(), 2);
}

TEST_F(ViewTest, ClocksCountForTheSideToMoveAndWrapAt100Minutes) {
  frame->OnUserMove(M("h2e2"));
  ASSERT_TRUE(view->clocksRunning);
  view->minutes[BLACK] = 99;
  view->seconds[BLACK] = 58;
  EXPECT_FALSE(view->ClockTick());
  EXPECT_EQ(view->seconds[BLACK], 59);
  EXPECT_TRUE(view->ClockTick());
  EXPECT_EQ(view->minutes[BLACK], 0);
  EXPECT_EQ(view->seconds[BLACK], 0);
  EXPECT_EQ(view->seconds[RED], 0);
  frame->OnGameOver();
  EXPECT_FALSE(view->ClockTick());
}

TEST_F(ViewTest, DrawRuleEndsOnlyAnOpenGame) {
  GetSetupManager()->var.judgedraw = true;
  CGameChess scratch;
  // Kings and a chariot each, 120 plies without a capture.
  ASSERT_TRUE(frame->SetPositionFromText("3k5/9/9/9/9/r8/9/9/R8/4K4 w - - 0 1", scratch));
  doc->Game().ReplaceWith(std::move(scratch));
  frame->RefreshAfterPositionLoad();
  for (int i = 0; i < 30; ++i)
    for (const char* m : {"a1a2", "a4a3", "a2a1", "a3a4"}) frame->OnUserMove(M(m));
  ASSERT_EQ(doc->Game().PliesSinceCapture(), 120);
  Click("a1");
  EXPECT_EQ(doc->Game().header.result, RESULT_DRAW);
  EXPECT_TRUE(view->inputLocked);
  doc->Game().header.result = RESULT_RED_WINS;
  Click("a1");
  EXPECT_EQ(doc->Game().header.result, RESULT_RED_WINS);
}

TEST_F(ViewTest, HidingTheMoveListGivesItsRoomBack) {
  const QSize shown = view->minimumSize();
  const QSize window = frame->minimumSize();
  frame->Commands().Run(ID_TOGGLE_MOVE_LIST);
  EXPECT_LT(view->minimumSize().width(), shown.width());
  EXPECT_LT(frame->minimumSize().width(), window.width());
  frame->Commands().Run(ID_TOGGLE_MOVE_LIST);
  EXPECT_EQ(view->minimumSize(), shown);
  EXPECT_EQ(frame->minimumSize(), window);
}

TEST_F(ViewTest, RendersTheBoardAfterAFewMovesForAReviewer) {
  for (const char* m : {"h2e2", "h9g7", "h0g2", "i9h9"}) frame->OnUserMove(M(m));
  view->selectedSquare = 1;
  const QImage shot = frame->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString(XQ_BUILD_DIR) + "/view_after_moves.png"));
  // The board picture is there under the grid: the image is not one flat colour.
  const QImage board = view->grab(view->Painter().Geometry().ImageRect()).toImage();
  EXPECT_NE(board.pixel(5, 5), board.pixel(board.width() / 2, board.height() / 3));
}

}  // namespace
