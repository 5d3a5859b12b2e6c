#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include "app_harness.h"
#include "board_text.h"
#include "command_ids.h"
#include "control_helpers.h"
#include "game_controller.h"
#include "lang_text.h"
#include "main_frame.h"
#include "notation.h"
#include "painted_contrast.h"
#include "person_steps.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"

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
  void Play(std::initializer_list<const char*> moves) { PlayAsPerson(*controller, moves); }
  static QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  int Plies() const { return controller->Game().Current()->state.plyCount; }
  // h2e2 h9g7 h0g2 with the side line b9c7 after h2e2, shown at h0g2, and the second move's
  // comment, opened from a file.
  void LoadWithSideLine(const std::string& comment) {
    CGameChess game;
    for (const char* m : {"h2e2", "h9g7", "h0g2"}) game.AddMove(*game.Current(), M(m));
    game.AddMove(*game.root.children[0], M("b9c7"));
    game.root.children[0]->children[0]->SetComment(comment);
    ASSERT_TRUE(OpenAsPerson(h, game));
    frame->Commands().Run(ID_BROWSE_END);
  }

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
  frame->Commands().Run(ID_RESIGN);
  ASSERT_TRUE(controller->IsGameOver());
  Click("h2");
  EXPECT_EQ(controller->Marks().selected, SQ_NONE);
  Click("e2");
  EXPECT_EQ(Plies(), 0);
}

TEST_F(ViewTest, MoveListLinesAndVariationLetters) {
  Play({"h2e2", "h9g7", "h0g2"});
  const QString start = LangText(u"View", u"game_started");
  EXPECT_EQ(Lines(view->MoveList()), (QStringList{start, "1.  炮二平五  ", "    马８进７  ", "2.  马二进三  "}));
  // Filled anew, red moves are numbered to a width of six and variations and comments marked.
  LoadWithSideLine("note");
  EXPECT_EQ(Lines(view->MoveList()),
            (QStringList{start, "1.    炮二平五  ", "      马８进７  m*", "2.    马二进三  "}));
  frame->Commands().Run(ID_BROWSE_BACK);
  EXPECT_EQ(view->MoveList()->currentRow(), 2);
  EXPECT_EQ(Lines(view->VariationList()), (QStringList{"A.    马８进７", "B.    马２进３"}));
  EXPECT_EQ(view->VariationList()->currentRow(), 0);
}

// A game black opens: a placeholder row for red's missing move, and red's moves numbered from
// move 2 on, whether played or loaded.
TEST_F(ViewTest, MoveListLinesOfAGameBlackOpens) {
  ASSERT_TRUE(PasteAsPerson(h, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1"));
  Play({"h9g7", "h2e2", "i9h9"});
  const QString start = LangText(u"View", u"game_started");
  EXPECT_EQ(Lines(view->MoveList()),
            (QStringList{start, "1.  ========  ", "    马８进７  ", "2.  炮二平五  ", "    车９平８  "}));
  ASSERT_TRUE(
      PasteAsPerson(h, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1 moves h9g7 h2e2 i9h9"));
  EXPECT_EQ(Lines(view->MoveList()),
            (QStringList{start, "1.  ========  ", "      马８进７  ", "2.    炮二平五  ", "      车９平８  "}));
}

TEST_F(ViewTest, ChoosingAVariationRowShowsThatMoveAndItsLine) {
  LoadWithSideLine("");
  frame->Commands().Run(ID_BROWSE_BACK);
  view->VariationList()->setCurrentRow(1);  // as a click does
  EXPECT_EQ(controller->Game().Current()->move, M("b9c7"));
  EXPECT_EQ(Lines(view->MoveList()).size(), 3) << "the start row and the chosen line";
  EXPECT_EQ(view->MoveList()->currentRow(), 2);
  EXPECT_TRUE(Lines(view->MoveList())[2].contains(QStringLiteral("马２进３")));
  EXPECT_EQ(view->VariationList()->currentRow(), 1);
}

// A click on the other variation shows it; while the engine plays a side the board stays, and
// so does the mark on the shown move's row.
TEST_F(ViewTest, ClickingAVariationRowChoosesOrKeepsTheMarkOnTheShownRow) {
  struct Case {
    const char* name;
    int engineCommand;  // 0 for none
    Move shown;
    int markedRow;
  };
  const Case cases[] = {
      {"no engine side", 0, M("b9c7"), 1},
      {"the engine plays black", ID_THINK_BLACK, M("h9g7"), 0},
  };
  QListWidget* list = view->VariationList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWithSideLine("");
    frame->Commands().Run(ID_BROWSE_BACK);
    ASSERT_EQ(list->currentRow(), 0);
    if (c.engineCommand != 0) frame->Commands().Run(c.engineCommand);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(controller->Game().Current()->move, c.shown);
    EXPECT_EQ(list->currentRow(), c.markedRow);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0], list->item(c.markedRow));
    if (c.engineCommand != 0) frame->Commands().Run(c.engineCommand);
  }
}

// A comment typed for a move is stored when the editor loses the focus, and the move's row
// says so.
TEST_F(ViewTest, ACommentTypedForAMoveMarksItsRow) {
  Play({"h2e2", "h9g7"});
  auto* editor = frame->DetailPane()->findChild<QPlainTextEdit*>(ControlName(CWorkSpaceBarDetail::COMMENT_ID));
  ASSERT_NE(editor, nullptr);
  editor->insertPlainText("note");
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(editor, &out);
  EXPECT_EQ(controller->Game().Current()->comment, "note");
  EXPECT_TRUE(Lines(view->MoveList())[2].endsWith("*")) << Lines(view->MoveList()).join("|").toStdString();
}

// Browsed onto and past, back and forth, a move whose comment is too long to show whole shows
// its start, read-only; what is typed there goes nowhere, and the game keeps the comment whole.
TEST_F(ViewTest, ACommentTooLongToShowWholeStaysWholeInTheGame) {
  std::string comment = "x";
  for (int i = 0; i < 500'000; ++i) comment += "\xCC\x81";  // combining acute accents
  LoadWithSideLine(comment);
  auto* editor = frame->DetailPane()->findChild<QPlainTextEdit*>(ControlName(CWorkSpaceBarDetail::COMMENT_ID));
  ASSERT_NE(editor, nullptr);
  const auto onto = [&] {
    EXPECT_EQ(Plies(), 2);
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_LT(editor->document()->characterCount(), 200) << "the pane holds more than the start";
    QTest::keyClicks(editor, "typed");
  };
  const auto past = [&](int plies) {
    EXPECT_EQ(Plies(), plies);
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_TRUE(editor->toPlainText().isEmpty());
  };
  for (int visit = 0; visit < 2; ++visit) {
    frame->Commands().Run(ID_BROWSE_BACK);
    onto();
    frame->Commands().Run(ID_BROWSE_BACK);
    past(1);
    frame->Commands().Run(ID_BROWSE_FORWARD);
    onto();
    frame->Commands().Run(ID_BROWSE_FORWARD);
    past(3);
  }
  EXPECT_TRUE(controller->Game().root.children[0]->children[0]->comment == comment);
  EXPECT_TRUE(Lines(view->MoveList())[2].endsWith("*"));
}

// With the opening classifier in the program folder, so that the game's openings are named.
class ViewOpeningTest : public ViewTest {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(XQ_ECCO_LIBRARY, h.dir.Path() / std::filesystem::path(XQ_ECCO_LIBRARY).filename());
    ViewTest::SetUp();
  }
};

// On every board, the opening variation follows its opening's name on their row below the
// board, where the room allows the form's places, and beside the clocks where it does not.
TEST_F(ViewOpeningTest, TheVariationFollowsItsOpeningsName) {
  auto* opening = view->findChild<QLabel*>(ControlName(1112));
  auto* variation = view->findChild<QLabel*>(ControlName(1113));
  Play({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7", "h0h6", "c6c5", "h6g6", "i6i5"});
  ASSERT_FALSE(opening->text().isEmpty());
  ASSERT_FALSE(variation->text().isEmpty());
  for (int boardsize : {0, 1, 2, 3}) {
    SCOPED_TRACE(boardsize);
    GetSetupManager()->ui.boardsize = boardsize;
    view->ApplyInterfaceSettings();
    view->SetRoomHeight(4000);
    const int nameEnd = opening->x() + opening->fontMetrics().horizontalAdvance(opening->text());
    EXPECT_EQ(variation->y(), opening->y());
    EXPECT_GT(variation->x(), nameEnd);
    EXPECT_LE(variation->x(), nameEnd + 2 * opening->fontMetrics().averageCharWidth() + 4);
    view->SetRoomHeight(view->minimumHeight() - 1);
    EXPECT_EQ(variation->x(), opening->x()) << "beside the clocks, one below the other";
    EXPECT_GT(variation->y(), opening->y());
  }
}

// The chosen lines of the move list and the variation list read on every theme.
TEST_F(ViewTest, ChosenLinesCanBeReadOnEveryTheme) {
  LoadWithSideLine("");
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

// Every text the view shows around the board reads on the view's ground, whatever colours the
// theme gives the windows.
TEST_F(ViewTest, EveryTextAroundTheBoardReadsOnEveryTheme) {
  for (QLabel* label : view->HeaderTexts()) {
    label->setText(QStringLiteral("中炮对屏风马"));
    ASSERT_FALSE(label->isHidden()) << label->objectName().toStdString();
  }
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(VisualThemeNames()[theme].toStdString());
    SetVisualTheme(theme);
    QCoreApplication::processEvents();
    for (QLabel* label : view->HeaderTexts())
      EXPECT_GE(PaintedContrast(GrabWithSharpLetters(*label, *view), label->geometry()), 4.5)
          << label->objectName().toStdString();
  }
  SetVisualTheme(0);
}

// Once the board's size changes, each list still shows its chosen row, though the rows moved.
TEST_F(ViewTest, TheListsShowTheirChosenRowsAfterTheBoardsSizeChanges) {
  CGameChess game;
  for (int round = 0; round < 10; ++round)
    for (const char* m : {"h0g2", "h9g7", "g2h0", "g7h9"}) game.AddMove(*game.Current(), M(m));
  game.AddMove(*game.Current()->parent, M("i9h9"));
  ASSERT_TRUE(OpenAsPerson(h, game));
  frame->Commands().Run(ID_BROWSE_END);
  const auto chosenRowsShown = [this] {
    for (QListWidget* list : {view->MoveList(), view->VariationList()})
      if (!list->currentItem() || !list->viewport()->rect().contains(list->visualItemRect(list->currentItem())))
        return false;
    return true;
  };
  for (int boardsize : {3, 0, 2, 1}) {
    SCOPED_TRACE(boardsize);
    GetSetupManager()->ui.boardsize = boardsize;
    view->ApplyInterfaceSettings();
    EXPECT_TRUE(WaitFor(chosenRowsShown));
  }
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

// A row the person clicks shows its position and stays marked, whichever side opened the game;
// while the engine plays a side the board stays, and so does the mark on the shown row.
TEST_F(ViewTest, ClickingAMoveRowBrowsesOrKeepsTheMarkOnTheShownRow) {
  struct Case {
    const char* name;
    const char* fen;
    std::initializer_list<const char*> moves;
    int engineCommand;  // 0 for none
    int row;
    int plies;
    int markedRow;
  };
  const char* red = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";
  const char* black = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1";
  const Case cases[] = {
      {"red opens", red, {"h2e2", "h9g7", "h0g2"}, 0, 1, 1, 1},
      {"black opens", black, {"h9g7", "h2e2", "i9h9"}, 0, 3, 2, 3},
      {"black opens, the row below the start", black, {"h9g7", "h2e2", "i9h9"}, 0, 1, 0, 0},
      {"the engine plays red", red, {"h2e2", "h9g7", "h0g2"}, ID_THINK_RED, 1, 3, 3},
      {"the engine plays black", red, {"h2e2", "h9g7"}, ID_THINK_BLACK, 1, 2, 2},
  };
  QListWidget* list = view->MoveList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(PasteAsPerson(h, c.fen));
    Play(c.moves);
    if (c.engineCommand != 0) frame->Commands().Run(c.engineCommand);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.row)).center());
    EXPECT_EQ(Plies(), c.plies);
    EXPECT_EQ(list->currentRow(), c.markedRow);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0], list->item(c.markedRow));
    if (c.engineCommand != 0) frame->Commands().Run(c.engineCommand);
  }
}

// A press on one row that slides to another before its release: the board shows the row the
// mark ends on, or the mark goes back to the shown row when the controller refuses.
TEST_F(ViewTest, APressSlidToAnotherRowShowsTheRowItIsReleasedOn) {
  struct Case {
    const char* name;
    bool variations;    // the variation list, else the move list
    int engineCommand;  // 0 for none
    int from;
    int to;
    Move shown;  // the move the board then shows
    int markedRow;
  };
  const Case cases[] = {
      {"move list", false, 0, 1, 2, M("h9g7"), 2},
      {"move list, back up", false, 0, 3, 1, M("h2e2"), 1},
      {"move list, the engine plays red", false, ID_THINK_RED, 1, 2, M("h0g2"), 3},
      {"variation list", true, 0, 0, 1, M("b9c7"), 1},
  };
  auto center = [](QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWithSideLine("");
    if (c.variations) frame->Commands().Run(ID_BROWSE_BACK);
    if (c.engineCommand != 0) frame->Commands().Run(c.engineCommand);
    QListWidget* list = c.variations ? view->VariationList() : view->MoveList();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, center(list, c.from));
    QTest::mouseMove(list->viewport(), center(list, c.to));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, center(list, c.to));
    EXPECT_EQ(controller->Game().Current()->move, c.shown);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems()[0]), c.markedRow);
    if (c.engineCommand != 0) frame->Commands().Run(c.engineCommand);
  }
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
    CGameHeader header = controller->Game().header;
    header.red = header.black = header.event = text;
    controller->SetHeader(header);
    for (int id : {1109, 1110, 1174}) {
      const auto* label = view->findChild<QLabel*>(ControlName(id));
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << id;
      EXPECT_EQ(label->text(), QString::fromStdString(text)) << id;
    }
  }
  for (int pane = 0; pane < 5; ++pane)
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane))->textFormat(), Qt::PlainText);
}

// The result, the opening names and the event keep the form's places below the board where
// the view's room allows, and go beside the clocks, under the lists, where it does not: the
// view grows no wider and needs less height.
TEST_F(ViewTest, TheTextsBelowTheBoardGoBesideTheClocksOnlyWhereTheRoomIsShort) {
  const auto label = [this](int id) { return view->findChild<QLabel*>(ControlName(id)); };
  const int boardBottom = view->Painter().Geometry().ImageRect().bottom();
  view->SetRoomHeight(4000);
  const QSize roomy = view->minimumSize();
  const QRect result = label(1111)->geometry();
  EXPECT_GT(result.top(), boardBottom);
  view->SetRoomHeight(roomy.height());
  EXPECT_EQ(label(1111)->geometry(), result) << "the form's place, where it just fits";
  view->SetRoomHeight(roomy.height() - 1);
  EXPECT_LT(view->minimumSize().height(), roomy.height());
  EXPECT_EQ(view->minimumSize().width(), roomy.width());
  const QRect lists = view->VariationList()->geometry();
  int top = lists.bottom();
  for (int id : {1111, 1112, 1113, 1174}) {
    SCOPED_TRACE(id);
    const QRect text = label(id)->geometry();
    EXPECT_EQ(text.left(), lists.left());
    EXPECT_GT(text.top(), top) << "one below the other, under the lists";
    EXPECT_GE(text.width(), lists.width());
    top = text.bottom();
  }
  view->SetRoomHeight(4000);
  EXPECT_EQ(label(1111)->geometry(), result);
  EXPECT_EQ(view->minimumSize(), roomy);
}

// A long event takes the room beside it up to the view's edge, without making the view any
// wider; where it is still cut, its tip shows it whole. A short one has no tip.
TEST_F(ViewTest, ALongEventTakesTheRoomBesideItAndItsTipShowsItWhole) {
  auto* event = view->findChild<QLabel*>(ControlName(1174));
  // The panes give the view their room.
  for (QDockWidget* pane : frame->findChildren<QDockWidget*>()) pane->hide();
  ASSERT_TRUE(WaitFor([&] { return view->width() > view->minimumWidth() + 100; }));
  const QSize least = view->minimumSize();
  const std::string texts[] = {std::string(400, 'e'), "short"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    CGameHeader header = controller->Game().header;
    header.event = text;
    controller->SetHeader(header);
    // As far from the view's right edge as the texts below the board are from its left.
    EXPECT_EQ(view->width() - 1 - event->geometry().right(), 20);
    EXPECT_EQ(view->minimumSize(), least);
    ASSERT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), event->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(event, &tip);
    const bool cut = text.size() > 100;
    EXPECT_EQ(QToolTip::isVisible(), cut);
    if (cut) {
      EXPECT_TRUE(QToolTip::text().contains(QString::fromStdString(text)));
    }
    QToolTip::hideText();
  }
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

// From its first paint the view lies on the background picture the settings name; one that
// cannot be read leaves the window's colour.
TEST(ViewBackground, IsThePictureTheSettingsName) {
  constexpr QRgb kPictureColour = 0xFF2A6F4Du;
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable);
    AppHarness h;
    h.AddEngine();
    const std::filesystem::path own = h.OwnPictureFolder("view");
    if (readable) {
      QImage picture(16, 16, QImage::Format_RGB32);
      picture.fill(kPictureColour);
      ASSERT_TRUE(picture.save(QString::fromStdString((own / "default.png").string())));
    } else {
      h.dir.Write("img/view/default.png", "not a picture");
    }
    ASSERT_TRUE(h.Start());
    CVqUIView* view = h.app->Frame()->View();
    // Between the board and the lists.
    const QRect board = view->Painter().Geometry().ImageRect();
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixel(board.right() + 20, board.top() + 5),
              readable ? kPictureColour : view->palette().color(QPalette::Window).rgb());
  }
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
