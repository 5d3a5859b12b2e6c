#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "app_harness.h"
#include "board_text.h"
#include "command_ids.h"
#include "control_helpers.h"
#include "game_controller.h"
#include "lang_text.h"
#include "main_frame.h"
#include "notation.h"
#include "painted_contrast.h"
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
    controller = h.app->Controller();
  }

  void Click(const char* square) {
    QTest::mouseClick(view, Qt::LeftButton, {}, view->Painter().SquareToPoint(Sq(square), controller->Orientation()));
  }
  void Play(std::initializer_list<const char*> moves) {
    for (const char* m : moves) controller->OnUserMove(M(m));
  }
  static QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  int Plies() const { return controller->Game().Current()->state.plyCount; }

  AppHarness h;
  CMainFrame* frame = nullptr;
  CVqUIView* view = nullptr;
  CGameController* controller = nullptr;
};

TEST_F(ViewTest, ClicksOnTheBoardPickAndMove) {
  Click("h2");
  EXPECT_EQ(controller->Marks().selected, Sq("h2"));
  Click("b2");  // another piece of the side to move: picked instead
  Click("b8");  // an illegal target behind the cannon on b7: nothing happens
  EXPECT_EQ(Plies(), 0);
  EXPECT_EQ(controller->Marks().selected, Sq("b2"));
  Click("e2");
  EXPECT_EQ(controller->Game().Current()->move, M("b2e2"));
  // Turned round, the same clicks name the same squares.
  frame->Commands().Run(ID_ROTATE_V);
  Click("h9");
  Click("g7");
  EXPECT_EQ(controller->Game().Current()->move, M("h9g7"));
}

TEST_F(ViewTest, AFinishedGameAndClicksOffTheBoardChangeNothing) {
  const BoardGeometry& g = view->Painter().Geometry();
  for (QPoint p : {QPoint(g.marginX + g.cell / 2, g.FirstY()), QPoint(-5, -5), QPoint(g.imageRight + 3, 40),
                   QPoint(g.FirstX(), g.boardBottom + g.cell)}) {
    QTest::mouseClick(view, Qt::LeftButton, {}, p);
    EXPECT_EQ(controller->Marks().selected, SQ_NONE);
  }
  controller->OnGameOver();
  Click("h2");
  Click("e2");
  EXPECT_EQ(Plies(), 0);
}

TEST_F(ViewTest, MoveListLinesAndVariationLetters) {
  Play({"h2e2", "h9g7", "h0g2"});
  const QString start = LangText(u"View", u"game_started");
  EXPECT_EQ(Lines(view->MoveList()), (QStringList{start, "1.  炮二平五  ", "    马８进７  ", "2.  马二进三  "}));
  // Filled anew, red moves are numbered to a width of six and variations and comments marked.
  CGameChess& game = controller->Game();
  game.AddMove(*game.root.children[0], M("b9c7"));
  game.root.children[0]->children[0]->SetComment("note");
  game.GoTo(*game.root.children[0]->children[0]->children[0]);
  view->SyncMoveList(0, 0);
  EXPECT_EQ(Lines(view->MoveList()),
            (QStringList{start, "1.    炮二平五  ", "      马８进７  m*", "2.    马二进三  "}));
  frame->Commands().Run(ID_BROWSE_BACK);
  EXPECT_EQ(view->MoveList()->currentRow(), 2);
  EXPECT_EQ(Lines(view->VariationList()), (QStringList{"A.    马８进７", "B.    马２进３"}));
  EXPECT_EQ(view->VariationList()->currentRow(), 0);
}

TEST_F(ViewTest, ChoosingAVariationRowShowsThatMoveAndItsLine) {
  Play({"h2e2", "h9g7", "h0g2"});
  CGameChess& game = controller->Game();
  game.AddMove(*game.root.children[0], M("b9c7"));
  game.GoTo(*game.root.children[0]->children[0]->children[0]);
  frame->Commands().Run(ID_BROWSE_BACK);
  view->VariationList()->setCurrentRow(1);  // as a click does
  EXPECT_EQ(game.Current()->move, M("b9c7"));
  EXPECT_EQ(Lines(view->MoveList()).size(), 3) << "the start row and the chosen line";
  EXPECT_EQ(view->MoveList()->currentRow(), 2);
  EXPECT_TRUE(Lines(view->MoveList())[2].contains(QStringLiteral("马２进３")));
  EXPECT_EQ(view->VariationList()->currentRow(), 1);
}

// The chosen lines of the move list and the variation list read on every theme.
TEST_F(ViewTest, ChosenLinesCanBeReadOnEveryTheme) {
  Play({"h2e2", "h9g7", "h0g2"});
  CGameChess& game = controller->Game();
  game.AddMove(*game.root.children[0], M("b9c7"));
  game.GoTo(*game.root.children[0]->children[0]->children[0]);
  frame->Commands().Run(ID_BROWSE_BACK);
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(VisualThemeNames()[theme].toStdString());
    SetVisualTheme(theme);
    QCoreApplication::processEvents();
    for (QListWidget* list : {view->MoveList(), view->VariationList()}) {
      ASSERT_GE(list->currentRow(), 0);
      EXPECT_GE(SelectedCellContrast(*list, list->currentIndex()), 4.5) << list->objectName().toStdString();
    }
  }
  SetVisualTheme(0);
}

TEST_F(ViewTest, SelectingFromCodeDoesNotBrowseAndAPersonsChoiceDoes) {
  Play({"h2e2", "h9g7", "h0g2"});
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

TEST_F(ViewTest, TakingBackTheFirstMoveLeavesOneStartRow) {
  Play({"h2e2"});
  frame->Commands().Run(ID_TAKE_BACK);
  Play({"b2e2", "h9g7"});
  EXPECT_EQ(Lines(view->MoveList()),
            (QStringList{LangText(u"View", u"game_started"), "1.  炮八平五  ", "    马８进７  "}));
  frame->Commands().Run(ID_BROWSE_START);
  Play({"h2e2"});
  EXPECT_EQ(Lines(view->MoveList()), (QStringList{LangText(u"View", u"game_started"), "1.  炮二平五  "}));
}

// Whatever the view's font, the start row and the moves are not cut by the lists' width.
TEST_F(ViewTest, TheListsRowsAreNotCut) {
  for (int height : {-12, -16, -22}) {
    SCOPED_TRACE(height);
    GetSetupManager()->ui.logfont.lfHeight = height;
    view->ApplyInterfaceSettings();
    Play({"h2e2"});
    QListWidget* list = view->MoveList();
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->count(); ++row)
      EXPECT_LT(metrics.horizontalAdvance(list->item(row)->text()), list->viewport()->width()) << row;
    frame->Commands().Run(ID_TAKE_BACK);
  }
}

// What comes from a game file or an engine is shown as it stands, never as markup.
TEST_F(ViewTest, OutsideTextsShowAsPlainText) {
  const std::string texts[] = {"<img src=\"/nonexistent/zero.png\">", "<a href=\"x\">link</a>",
                               "<table><tr><td>1</td></tr></table>", "<b>bold</b>\x01\x1b[31m"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    CGameHeader& header = h.app->Controller()->Game().header;
    header.red = header.black = header.event = text;
    h.app->Controller()->OnHeaderEdited();
    for (int id : {1109, 1110, 1174}) {
      const auto* label = view->findChild<QLabel*>(ControlName(id));
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << id;
      EXPECT_EQ(label->text(), QString::fromStdString(text)) << id;
    }
  }
  for (int pane = 0; pane < 5; ++pane)
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane))->textFormat(), Qt::PlainText);
}

TEST_F(ViewTest, HidingTheMoveListGivesItsRoomBack) {
  const QSize shown = view->minimumSize();
  frame->Commands().Run(ID_TOGGLE_MOVE_LIST);
  EXPECT_LT(view->minimumSize().width(), shown.width());
  EXPECT_TRUE(view->MoveList()->isHidden());
  frame->Commands().Run(ID_TOGGLE_MOVE_LIST);
  EXPECT_EQ(view->minimumSize(), shown);
  EXPECT_FALSE(view->MoveList()->isHidden());
}

TEST_F(ViewTest, RendersTheBoardAfterAFewMovesForAReviewer) {
  Play({"h2e2", "h9g7", "h0g2", "i9h9"});
  Click("b0");
  const QImage shot = frame->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString(XQ_BUILD_DIR) + "/view_after_moves.png"));
  // The board picture is there under the grid: the image is not one flat colour.
  const QImage board = view->grab(view->Painter().Geometry().ImageRect()).toImage();
  EXPECT_NE(board.pixel(5, 5), board.pixel(board.width() / 2, board.height() / 3));
}

}  // namespace
