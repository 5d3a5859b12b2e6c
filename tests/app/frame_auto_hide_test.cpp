// The panes that fold to the window's edge, as a person uses them: the pin on a pane's title
// bar, the tab on the edge, the pane sliding out over the board and folding back, and the folded
// panes from one run to the next.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "board_text.h"
#include "book_file.h"
#include "book_key.h"
#include "book_rows.h"
#include "command_ids.h"
#include "frame_runs.h"
#include "list_legal_move.h"
#include "workspace_bar_detail.h"
#include "workspace_bar_ml.h"

namespace {

class FrameAutoHide : public FrameRuns {
 protected:
  // The program on a window with room for the board beside the panes.
  void StartWide() {
    Start();
    Widen();
  }
  void RestartWide() {
    EXPECT_TRUE(frame->close());
    Restart();
    Widen();
  }
  void Widen() {
    frame->resize(1280, 900);
    QCoreApplication::processEvents();
  }
  // The pin on the pane's own title bar.
  static QToolButton* PinOf(QDockWidget* dock) { return dock->titleBarWidget()->findChild<QToolButton*>("pin"); }
  QAbstractButton* TabOf(QDockWidget* dock) const {
    return frame->findChild<QAbstractButton*>(dock->objectName() + "_tab");
  }
  // The pane as it stands out of its tab.
  QWidget* OutOf(QDockWidget* dock) const { return frame->findChild<QWidget*>(dock->objectName() + "_out"); }
  QToolBar* RightTabs() const { return frame->findChild<QToolBar*>("autohide_right"); }
  QRect Board() const { return frame->centralWidget()->geometry(); }
  // Folds the panes with the pin of the detail pane's title bar.
  void FoldPanes() {
    QTest::mouseClick(PinOf(DetailDock()), Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  // Slides the pane out of its tab and waits until it is all out.
  void SlideOut(QDockWidget* dock, int width) {
    QTest::mouseClick(TabOf(dock), Qt::LeftButton);
    QWidget* out = OutOf(dock);
    EXPECT_TRUE(WaitFor([&] { return out->isVisible() && out->width() == width; }));
  }
  bool Folded(QDockWidget* dock) const { return dock->isHidden() && TabOf(dock) && TabOf(dock)->isVisible(); }
};

// On the right edge the board takes the panes' room, up to the tabs; each tab shows its pane's
// title and icon.
TEST_F(FrameAutoHide, UnpinningGivesTheBoardThePanesRoom) {
  StartWide();
  const QRect board = Board();
  const int paneWidth = DetailDock()->width();
  EXPECT_FALSE(RightTabs()->isVisible());
  FoldPanes();
  for (QDockWidget* dock : {DetailDock(), MoveDock()}) {
    SCOPED_TRACE(dock->objectName().toStdString());
    ASSERT_TRUE(Folded(dock));
    EXPECT_EQ(TabOf(dock)->text(), dock->windowTitle());
    EXPECT_FALSE(TabOf(dock)->icon().isNull());
    EXPECT_GE(TabOf(dock)->mapTo(frame, QPoint(0, 0)).x(), Board().right());
  }
  EXPECT_TRUE(RightTabs()->isVisible());
  WaitFor([&] { return Board().right() + 1 == RightTabs()->geometry().left(); });
  EXPECT_EQ(Board().right() + 1, RightTabs()->geometry().left());
  EXPECT_GT(Board().width(), board.width() + paneWidth - RightTabs()->width() - 1);
}

// A tab slides its pane out over the board, which keeps its room; a click within the pane
// leaves it out, and what the person does elsewhere folds it back.
TEST_F(FrameAutoHide, ATabSlidesItsPaneOutAndThePaneFoldsBackWhenThePersonWorksElsewhere) {
  StartWide();
  const int paneWidth = DetailDock()->width();
  FoldPanes();
  const QRect board = Board();
  QDockWidget* detail = DetailDock();
  SlideOut(detail, paneWidth);
  QWidget* out = OutOf(detail);
  EXPECT_EQ(out->geometry().right() + 1, RightTabs()->geometry().left());
  EXPECT_EQ(out->geometry().top(), board.top());
  EXPECT_TRUE(out->geometry().intersects(board));
  EXPECT_EQ(Board(), board) << "the pane lies over the board";
  EXPECT_TRUE(out->isAncestorOf(frame->DetailPane()));
  EXPECT_TRUE(frame->DetailPane()->isVisible());

  auto* comment = frame->DetailPane()->findChild<QPlainTextEdit*>(ControlName(CWorkSpaceBarDetail::COMMENT_ID));
  QTest::mouseClick(comment->viewport(), Qt::LeftButton);
  QTest::keyClicks(comment, "note");
  EXPECT_TRUE(out->isVisible()) << "working in the pane keeps it out";

  const struct {
    const char* name;
    std::function<void()> elsewhere;
  } cases[] = {
      {"a click on the board", [this] { Click("h2"); }},
      {"a click on a toolbar button",
       [this] {
         QTest::mouseClick(ToolBar()->widgetForAction(frame->Commands().Action(ID_ROTATE_V)), Qt::LeftButton);
       }},
      {"the keyboard's focus in the move list", [this] { frame->View()->MoveList()->setFocus(Qt::TabFocusReason); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!out->isVisible()) SlideOut(detail, paneWidth);
    c.elsewhere();
    EXPECT_FALSE(out->isVisible());
    EXPECT_EQ(detail->widget(), frame->DetailPane()) << "the pane is back in its tab";
    EXPECT_FALSE(frame->DetailPane()->isVisible());
    EXPECT_TRUE(Folded(detail));
  }
  EXPECT_EQ(comment->toPlainText(), "note");

  // One pane is out at a time, and its own tab folds it back.
  SlideOut(MoveDock(), paneWidth);
  QTest::mouseClick(TabOf(detail), Qt::LeftButton);
  EXPECT_FALSE(OutOf(MoveDock())->isVisible());
  EXPECT_TRUE(WaitFor([&] { return out->isVisible() && out->width() == paneWidth; }));
  QTest::mouseClick(TabOf(detail), Qt::LeftButton);
  EXPECT_FALSE(out->isVisible());
}

// On every side a pane folds to that edge's tabs and slides out of them at its size, its side
// away from the edge leading, and pins back to that side.
TEST_F(FrameAutoHide, APaneFoldsToTheEdgeWhereItDocks) {
  StartWide();
  const struct {
    Qt::DockWidgetArea area;
    const char* tabs;
  } cases[] = {
      {Qt::LeftDockWidgetArea, "autohide_left"},
      {Qt::TopDockWidgetArea, "autohide_top"},
      {Qt::BottomDockWidgetArea, "autohide_bottom"},
      {Qt::RightDockWidgetArea, "autohide_right"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tabs);
    QDockWidget* detail = DetailDock();
    frame->addDockWidget(c.area, detail);
    frame->addDockWidget(c.area, MoveDock());
    frame->tabifyDockWidget(detail, MoveDock());
    detail->raise();
    QCoreApplication::processEvents();
    const bool across = c.area == Qt::LeftDockWidgetArea || c.area == Qt::RightDockWidgetArea;
    const int size = across ? detail->width() : detail->height();
    FoldPanes();
    auto* tabs = frame->findChild<QToolBar*>(c.tabs);
    ASSERT_TRUE(Folded(detail));
    EXPECT_TRUE(tabs->isAncestorOf(TabOf(detail)));
    QTest::mouseClick(TabOf(detail), Qt::LeftButton);
    QWidget* out = OutOf(detail);
    const QRect edge = tabs->geometry();
    const auto whole = [&] {
      const QRect at = out->geometry();
      switch (c.area) {
        case Qt::LeftDockWidgetArea:
          return at.left() == edge.right() + 1 && at.width() == size;
        case Qt::RightDockWidgetArea:
          return at.right() + 1 == edge.left() && at.width() == size;
        case Qt::TopDockWidgetArea:
          return at.top() == edge.bottom() + 1 && at.height() == size;
        default:
          return at.bottom() + 1 == edge.top() && at.height() == size;
      }
    };
    EXPECT_TRUE(WaitFor([&] { return out->isVisible() && whole(); }));
    EXPECT_TRUE(out->geometry().intersects(Board()));
    QTest::mouseClick(out->findChild<QToolButton*>("pin"), Qt::LeftButton);
    EXPECT_FALSE(detail->isHidden());
    EXPECT_EQ(frame->dockWidgetArea(detail), c.area);
    EXPECT_TRUE(WaitFor([&] { return (across ? detail->width() : detail->height()) == size; }));
    EXPECT_TRUE(WaitFor([&] { return !tabs->isVisible(); }));
  }
}

// The move pane that slides out shows the moves of the position now, which changed while it
// was folded.
TEST_F(FrameAutoHide, TheMovePaneOutOfItsTabShowsThePositionOfNow) {
  std::filesystem::create_directories(h.dir.Path() / "openbook");
  BookFile((h.dir.Path() / "openbook" / "vqchess.obk").string()).Add(Row(BookKey(FromFen(kStartFen)), "h2e2", 100));
  StartWide();
  const int paneWidth = DetailDock()->width();
  FoldPanes();
  Click("h2");
  Click("e2");
  const std::uint64_t now = BookKey(h.app->Controller()->Game().Current()->position);
  const CListLegalMove* list = frame->MovePane()->List();
  ASSERT_NE(list->ShownBookKey(), now);
  SlideOut(MoveDock(), paneWidth);
  EXPECT_EQ(list->ShownBookKey(), now);
}

// The pin of a pane that is out, the panes' command and the bars' menu put the folded panes
// back at their places and sizes.
TEST_F(FrameAutoHide, PinningPutsThePanesBackAtTheirPlaceAndSize) {
  StartWide();
  frame->resizeDocks({DetailDock()}, {420}, Qt::Horizontal);
  QCoreApplication::processEvents();
  const int paneWidth = DetailDock()->width();
  const QRect board = Board();
  const struct {
    const char* name;
    std::function<void()> pin;
  } cases[] = {
      {"the pin of the pane that is out",
       [&] {
         SlideOut(DetailDock(), paneWidth);
         QTest::mouseClick(OutOf(DetailDock())->findChild<QToolButton*>("pin"), Qt::LeftButton);
       }},
      {"the panes' command", [this] { frame->Commands().Run(ID_VIEW_PANES); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FoldPanes();
    c.pin();
    QCoreApplication::processEvents();
    for (QDockWidget* dock : {DetailDock(), MoveDock()}) {
      EXPECT_FALSE(dock->isHidden());
      EXPECT_FALSE(dock->isFloating());
      EXPECT_EQ(frame->dockWidgetArea(dock), Qt::RightDockWidgetArea);
      EXPECT_TRUE(WaitFor([&] { return !TabOf(dock); }));
    }
    EXPECT_EQ(frame->tabifiedDockWidgets(DetailDock()), QList<QDockWidget*>{MoveDock()});
    EXPECT_EQ(DetailDock()->widget(), frame->DetailPane());
    WaitFor([&] { return DetailDock()->width() == paneWidth; });
    EXPECT_EQ(DetailDock()->width(), paneWidth);
    EXPECT_EQ(Board(), board);
    EXPECT_FALSE(RightTabs()->isVisible());
  }

  // The bars' menu shows one pane at its place; the other stays folded.
  FoldPanes();
  std::unique_ptr<QMenu> bars(frame->createPopupMenu());
  MoveDock()->toggleViewAction()->trigger();
  EXPECT_FALSE(MoveDock()->isHidden());
  EXPECT_TRUE(WaitFor([&] { return !TabOf(MoveDock()); }));
  EXPECT_TRUE(Folded(DetailDock()));
}

// Folded panes stay folded at the next start, slide out at their width and pin back to it.
TEST_F(FrameAutoHide, FoldedPanesStayFoldedAcrossRuns) {
  StartWide();
  frame->resizeDocks({DetailDock()}, {420}, Qt::Horizontal);
  QCoreApplication::processEvents();
  const int paneWidth = DetailDock()->width();
  FoldPanes();
  // The program ends with the pane out.
  SlideOut(DetailDock(), paneWidth);
  RestartWide();
  ASSERT_TRUE(Folded(DetailDock()));
  ASSERT_TRUE(Folded(MoveDock()));
  WaitFor([&] { return Board().right() + 1 == RightTabs()->geometry().left(); });
  EXPECT_EQ(Board().right() + 1, RightTabs()->geometry().left());
  SlideOut(DetailDock(), paneWidth);
  QTest::mouseClick(OutOf(DetailDock())->findChild<QToolButton*>("pin"), Qt::LeftButton);
  WaitFor([&] { return DetailDock()->width() == paneWidth; });
  EXPECT_EQ(DetailDock()->width(), paneWidth);
  EXPECT_FALSE(MoveDock()->isHidden());

  // Pinned, they stay pinned.
  RestartWide();
  EXPECT_FALSE(DetailDock()->isHidden());
  EXPECT_FALSE(TabOf(DetailDock()));
  EXPECT_EQ(DetailDock()->width(), paneWidth);
}

// A list of folded panes that is not one gives the panes their first places, pinned; the
// toolbar the file keeps stays the person's.
TEST_F(FrameAutoHide, AFoldedListThatIsNotOneGivesTheFirstLayout) {
  StartWide();
  const int firstWidth = DetailDock()->width();
  frame->resizeDocks({DetailDock()}, {450}, Qt::Horizontal);
  QCoreApplication::processEvents();
  ASSERT_NE(DetailDock()->width(), firstWidth);
  EXPECT_TRUE(frame->close());
  const std::string file = h.dir.Read("layout.ini");
  const std::string::size_type folded = file.find("folded=");
  ASSERT_NE(folded, std::string::npos);
  const std::string before = file.substr(0, folded), after = file.substr(file.find('\n', folded));
  // The same places with the detail pane floating.
  DetailDock()->setFloating(true);
  EXPECT_TRUE(frame->close());
  const std::string floating = h.dir.Read("layout.ini");
  const std::string floatingBefore = floating.substr(0, floating.find("folded="));

  const struct {
    const char* name;
    std::string value;
    bool floats = false;
  } cases[] = {
      {"words", "left"},
      {"no size", "32803"},
      {"an empty size", "32803:"},
      {"a size in words", "32803:wide"},
      {"an unknown pane", "32804:300"},
      {"a size of 0", "32803:0"},
      {"a size below 0", "32803:-300"},
      {"a size beyond any screen", "32803:100000"},
      {"a size beyond an int", "32803:99999999999"},
      {"a pane twice", "32803:300,32803:300"},
      {"a third field", "32803:300:1"},
      {"an empty entry", "32803:300,,32792:300"},
      {"a floating pane", "32803:300", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.dir.Write("layout.ini", (c.floats ? floatingBefore : before) + "folded=" + c.value + after);
    Restart();
    Widen();
    for (QDockWidget* dock : {DetailDock(), MoveDock()}) {
      EXPECT_FALSE(dock->isHidden());
      EXPECT_FALSE(dock->isFloating());
      EXPECT_FALSE(TabOf(dock));
    }
    EXPECT_EQ(DetailDock()->width(), firstWidth);
    EXPECT_FALSE(RightTabs()->isVisible());
  }

  // The mirror: a list that is one folds what it names.
  h.dir.Write("layout.ini", before + "folded=32803:300" + after);
  Restart();
  Widen();
  EXPECT_TRUE(Folded(DetailDock()));
  EXPECT_FALSE(MoveDock()->isHidden());
  EXPECT_EQ(DetailDock()->width(), 450) << "the stored places hold";
}

}  // namespace
