// The window's bars as a person moves them: the menu bar docked on any side, and the toolbar's
// buttons moved and removed with Alt and the mouse; both as they were at the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "command_ids.h"
#include "frame_runs.h"

namespace {

class FrameBars : public FrameRuns {
 protected:
  QToolBar* MenuBarDock() const { return frame->findChild<QToolBar*>("menubar"); }
  // The buttons that stand for the menus on a side.
  std::vector<QToolButton*> MenuButtons() const {
    std::vector<QToolButton*> buttons;
    for (QAction* action : MenuBarDock()->actions())
      if (auto* button = qobject_cast<QToolButton*>(MenuBarDock()->widgetForAction(action))) buttons.push_back(button);
    return buttons;
  }
  // Docks the bar on a side, as the window does where a person drops it (the drag is the
  // toolkit's own, seen at the real window).
  void DockBar(QToolBar* bar, Qt::ToolBarArea area) {
    frame->addToolBar(area, bar);
    QCoreApplication::processEvents();
  }
  // A command's button, or its list.
  QWidget* Button(int id) const {
    if (auto* list = ToolBar()->findChild<QComboBox*>(ControlName(id))) return list;
    return ToolBar()->widgetForAction(frame->Commands().Action(id));
  }
  // A point of the toolbar on the front or the back half of a button.
  QPoint OnButton(int id, bool back) const {
    const QRect button = Button(id)->geometry();
    return {back ? button.right() - button.width() / 4 : button.left() + button.width() / 4, button.center().y()};
  }
};

// The menu bar starts at the top, in a line of its own above the toolbar; dragged to a side it
// holds its menus one under the other, which open beside it, and the keys of its commands work
// wherever it docks. It is where the person left it at the next start.
TEST_F(FrameBars, TheMenuBarDocksOnAnySideAndStaysThere) {
  Start();
  QToolBar* bar = MenuBarDock();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
  EXPECT_LE(bar->geometry().bottom(), ToolBar()->geometry().top());
  EXPECT_TRUE(frame->MenuBar()->isVisible());
  EXPECT_GE(frame->MenuBar()->actions().size(), 5);

  for (Qt::ToolBarArea area : {Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea}) {
    SCOPED_TRACE(area);
    DockBar(bar, area);
    ASSERT_EQ(frame->toolBarArea(bar), area);
    const bool side = area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea;
    EXPECT_EQ(frame->MenuBar()->isVisible(), !side);
    const std::vector<QToolButton*> buttons = MenuButtons();
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(frame->MenuBar()->actions().size()));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i]->isVisible(), side);
      ASSERT_NE(buttons[i]->menu(), nullptr);
      EXPECT_TRUE(buttons[i]->menu()->isEnabled()) << "its entries can be chosen";
      EXPECT_EQ(buttons[i]->text(), frame->MenuBar()->actions()[static_cast<qsizetype>(i)]->text());
      if (i > 0 && side) {
        EXPECT_GT(buttons[i]->y(), buttons[i - 1]->y()) << "one under the other";
      }
    }
    if (!side) continue;
    // A command that only the menus hold answers its key.
    QGuiApplication::clipboard()->clear();
    frame->View()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              h.app->Controller()->Game().Current()->position.GetFen());
    // A menu opens beside the bar, towards the board.
    const QRect besideBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const auto beside = [&](const QRect& menu) {
      return area == Qt::LeftToolBarArea ? menu.left() > besideBar.right() : menu.right() < besideBar.left();
    };
    QRect opened;
    QTimer::singleShot(0, [&opened] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        opened = menu->geometry();
        menu->close();
      }
    });
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    ASSERT_FALSE(opened.isNull());
    EXPECT_TRUE(beside(opened));
    // The offscreen platform gives the window no focus back after a menu.
    frame->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == frame; }));
    // Alt alone opens the first menu; the right key goes to the next one, the left key back
    // round to the last.
    std::vector<QWidget*> seen;
    QTimer keys;
    keys.callOnTimeout([&] {
      QWidget* menu = QApplication::activePopupWidget();
      if (!menu || (!seen.empty() && seen.back() == menu)) return;
      seen.push_back(menu);
      EXPECT_TRUE(beside(menu->geometry())) << seen.size();
      if (seen.size() == 1) QTest::keyClick(menu, Qt::Key_Right);
      if (seen.size() == 2) QTest::keyClick(menu, Qt::Key_Left);
      if (seen.size() == 3) QTest::keyClick(menu, Qt::Key_Left);
      if (seen.size() == 4) menu->close();
    });
    keys.start(10);
    frame->View()->setFocus();
    QTest::keyClick(frame->View(), Qt::Key_Alt);
    EXPECT_TRUE(WaitFor([&] { return seen.size() == 4 && !QApplication::activePopupWidget(); }));
    keys.stop();
    EXPECT_EQ(seen, (std::vector<QWidget*>{buttons[0]->menu(), buttons[1]->menu(), buttons[0]->menu(),
                                           buttons.back()->menu()}));
    frame->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == frame; }));
  }

  DockBar(bar, Qt::LeftToolBarArea);
  EXPECT_TRUE(frame->close());
  Restart();
  EXPECT_EQ(frame->toolBarArea(MenuBarDock()), Qt::LeftToolBarArea);
  EXPECT_FALSE(frame->MenuBar()->isVisible());
  EXPECT_TRUE(MenuButtons()[0]->isVisible());
}

// The places kept before the menu bar docked leave it at the top, above the toolbar.
TEST_F(FrameBars, PlacesKeptBeforeTheMenuBarDockedPutItAtTheTop) {
  Start();
  const int detailWidth = DetailDock()->width() + 40;
  // The window as it was then: the same toolbar and panes, no menu bar among its bars.
  {
    QMainWindow before;
    before.setCentralWidget(new QWidget);
    before.addToolBar(QStringLiteral("toolbar"))->setObjectName("toolbar128");
    auto *detail = new QDockWidget(&before), *moves = new QDockWidget(&before);
    detail->setObjectName(DetailDock()->objectName());
    moves->setObjectName(MoveDock()->objectName());
    before.addDockWidget(Qt::RightDockWidgetArea, detail);
    before.tabifyDockWidget(detail, moves);
    before.resize(frame->size());
    before.show();
    before.resizeDocks({detail}, {detailWidth}, Qt::Horizontal);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->close());
    h.dir.Write("layout.ini", "[frame]\nstate=" + before.saveState(1).toBase64().toStdString() + "\n");
  }
  Restart();
  EXPECT_EQ(frame->toolBarArea(MenuBarDock()), Qt::TopToolBarArea);
  EXPECT_LE(MenuBarDock()->geometry().bottom(), ToolBar()->geometry().top());
  EXPECT_TRUE(frame->MenuBar()->isVisible());
  EXPECT_EQ(DetailDock()->width(), detailWidth) << "the panes keep their places";
}

// With Alt held a button goes where it is dropped along the toolbar, and off the toolbar it is
// removed; Alt may come during the drag. The toolbar is the same at the next start.
TEST_F(FrameBars, AltAndTheMouseMoveAndRemoveToolbarButtons) {
  Start();
  const std::vector<int> defaults = CMainFrame::DefaultToolbarLayout();
  ASSERT_EQ(std::vector<int>(defaults.begin(), defaults.begin() + 5),
            (std::vector<int>{ID_NEW_GAME, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_ROTATE_V}));
  const auto tail = [&defaults](std::vector<int> head, std::size_t from) {
    head.insert(head.end(), defaults.begin() + static_cast<std::ptrdiff_t>(from), defaults.end());
    return head;
  };
  std::vector<int> withoutList = defaults;
  std::erase(withoutList, ID_ENGINE_LIST);
  withoutList.push_back(ID_ENGINE_LIST);

  const struct {
    const char* name;
    int button;
    bool altAtPress;
    bool altWhileDragging;
    std::function<QPoint()> drop;  // a point of the toolbar
    std::vector<int> toolbar;
  } cases[] = {
      {"Alt held, along the toolbar", ID_NEW_GAME, true, true, [this] { return OnButton(ID_FILE_SAVE_AS, true); },
       tail({ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_NEW_GAME}, 4)},
      {"Alt pressed during the drag", ID_ROTATE_V, false, true, [this] { return OnButton(ID_NEW_GAME, false); },
       tail({ID_ROTATE_V, ID_NEW_GAME, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS}, 5)},
      {"off the toolbar", ID_FILE_SAVE_AS, true, true,
       [this] { return QPoint(ToolBar()->width() / 2, ToolBar()->height() + 40); },
       tail({ID_NEW_GAME, ID_FILE_OPEN, ID_FILE_SAVE}, 4)},
      {"a list to the end", ID_ENGINE_LIST, true, true, [this] { return OnButton(ID_HELP, true); }, withoutList},
      {"no Alt", ID_NEW_GAME, false, false, [this] { return OnButton(ID_FILE_SAVE_AS, true); }, defaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.dir.Write("layout.ini", "");
    Restart();
    // Room for every button.
    frame->resize(1280, frame->height());
    QCoreApplication::processEvents();
    const BoardOrientation orientation = h.app->Controller()->Orientation();
    QWidget* button = Button(c.button);
    const QPoint drop = button->mapFrom(ToolBar(), c.drop());
    const Qt::KeyboardModifiers whileDragging = c.altWhileDragging ? Qt::AltModifier : Qt::NoModifier;
    QTest::mousePress(button, Qt::LeftButton, c.altAtPress ? Qt::AltModifier : Qt::NoModifier, button->rect().center());
    QTest::mouseEvent(QTest::MouseMove, button, Qt::NoButton, whileDragging, (button->rect().center() + drop) / 2);
    QTest::mouseEvent(QTest::MouseMove, button, Qt::NoButton, whileDragging, drop);
    const auto* mark = ToolBar()->findChild<QFrame*>("dropmark");
    EXPECT_EQ(mark->isVisible(), c.altWhileDragging && ToolBar()->rect().contains(button->mapTo(ToolBar(), drop)));
    QTest::mouseRelease(button, Qt::LeftButton, whileDragging, drop);
    WaitFor([&] { return frame->ToolbarLayout() == c.toolbar; });
    EXPECT_EQ(frame->ToolbarLayout(), c.toolbar);
    EXPECT_EQ(h.app->Controller()->Orientation(), orientation) << "the dragged button was not clicked";
    EXPECT_EQ(ToolBar()->actions().size(), static_cast<qsizetype>(c.toolbar.size()));
    EXPECT_NE(ToolBar()->findChild<QComboBox*>(ControlName(ID_ENGINE_LIST)), nullptr) << "the list is still a list";
    Restart();
    EXPECT_EQ(frame->ToolbarLayout(), c.toolbar);
  }
}

}  // namespace
