// The window as a new user meets it: its size on the screen, what the settings hide, the panes'
// sizes and places from one run to the next.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "about_dlg.h"
#include "app_harness.h"
#include "board_text.h"
#include "colour_contrast.h"
#include "command_ids.h"
#include "config_xml.h"
#include "control_helpers.h"
#include "game_controller.h"
#include "main_frame.h"
#include "notation.h"
#include "setup_manager.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"

namespace {

class FrameLayout : public ::testing::Test {
 protected:
  // Starts the program on settings changed by configure.
  void Start(const std::function<void(CSetupManagerEx&)>& configure = {}) {
    if (configure) {
      CSetupManagerEx settings;
      settings.Reset();
      configure(settings);
      ASSERT_EQ(SaveConfigXml(h.dir.Path() / "config.xml", settings), 0);
    }
    h.AddEngine();
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
  }
  // Ends the program and starts it again in the same folder.
  void Restart() {
    h.app->ExitInstance();
    h.app.reset();
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
  }
  void Click(const char* square) {
    CVqUIView* view = frame->View();
    QTest::mouseClick(view, Qt::LeftButton, {},
                      view->Painter().SquareToPoint(Sq(square), h.app->Controller()->Orientation()));
  }
  QDockWidget* DetailDock() const { return frame->findChild<QDockWidget*>(ControlName(CMainFrame::DETAIL_PANE_ID)); }

  AppHarness h;
  CMainFrame* frame = nullptr;
};

// Every size the settings offer stays within the screen, and the view scrolls what does not fit.
TEST_F(FrameLayout, TheWindowStaysWithinTheScreenAndTheViewScrolls) {
  Start();
  const QRect screen = frame->screen()->availableGeometry();
  for (int size : {0, 1, 2, 3, 4, 7}) {
    SCOPED_TRACE(size);
    GetSetupManager()->ui.windowsize = size;
    frame->ApplyWindowSizeSetting();
    EXPECT_TRUE(screen.contains(frame->frameGeometry()))
        << frame->frameGeometry().x() << "," << frame->frameGeometry().y() << " " << frame->frameGeometry().width()
        << "x" << frame->frameGeometry().height() << " in " << screen.width() << "x" << screen.height();
    EXPECT_GE(frame->frameGeometry().width(), std::min(CMainFrame::MIN_WIDTH, screen.width()));
    EXPECT_GE(frame->frameGeometry().height(), std::min(CMainFrame::MIN_HEIGHT, screen.height()));
  }
  auto* scroll = qobject_cast<QScrollArea*>(frame->centralWidget());
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->widget(), frame->View());
  frame->resize(frame->minimumSize());
  QCoreApplication::processEvents();
  ASSERT_GT(frame->View()->minimumWidth(), scroll->viewport()->width());
  EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible()) << "the board and its panels scroll into view";
}

TEST_F(FrameLayout, WhatTheSettingsHideIsHiddenFromTheStart) {
  Start([](CSetupManagerEx& s) {
    s.ui.showml = false;
    s.ui.showtime = false;
  });
  CVqUIView* view = frame->View();
  EXPECT_TRUE(view->MoveList()->isHidden());
  EXPECT_TRUE(view->VariationList()->isHidden());
  for (int id : {1099, 1102, 1107, 1109, 1110, 1111, 1112, 1174})
    EXPECT_TRUE(view->findChild<QWidget*>(ControlName(id))->isHidden()) << id;
  // The corner where the lists would stand takes the board's clicks.
  Click("a3");
  Click("a4");
  EXPECT_EQ(h.app->Controller()->Game().Current()->move, MoveFromIccs("a3a4"));
}

TEST_F(FrameLayout, TheDetailPaneHasItsRoomAndKeepsItsSizeAcrossRuns) {
  Start();
  frame->resize(1280, 900);
  QCoreApplication::processEvents();
  QDockWidget* dock = DetailDock();
  EXPECT_GE(dock->width(), 380);
  auto* viewVariation = dock->findChild<QPushButton*>(ControlName(CWorkSpaceBarDetail::VIEW_VARIATION_ID));
  ASSERT_NE(viewVariation, nullptr);
  const QRect button(viewVariation->mapTo(dock, QPoint(0, 0)), viewVariation->size());
  EXPECT_TRUE(dock->rect().contains(button)) << "the button that opens the variation board is on the pane";

  frame->resizeDocks({dock}, {450}, Qt::Horizontal);
  QCoreApplication::processEvents();
  const int width = dock->width();
  EXPECT_TRUE(frame->close());
  Restart();
  frame->resize(1280, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(DetailDock()->width(), width);
}

TEST_F(FrameLayout, TheBookButtonAndItsMenuSayWhatTheyDo) {
  Start();
  auto* button = qobject_cast<QToolButton*>(
      frame->findChild<QToolBar*>("toolbar128")->widgetForAction(frame->Commands().Action(ID_BOOK_TOGGLE)));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->toolTip().isEmpty());
  ASSERT_NE(button->menu(), nullptr);
  ASSERT_EQ(button->menu()->actions().size(), 4);
  for (QAction* item : button->menu()->actions()) EXPECT_FALSE(item->text().isEmpty()) << item->data().toInt();
}

// With no product address (the build's default), nothing offers one; help that the desktop
// cannot open says so and names the file.
TEST_F(FrameLayout, WhatHasNoAddressIsNotOfferedAndHelpThatCannotOpenSaysSo) {
  Start();
  ASSERT_TRUE(ProductUrl().isEmpty());
  EXPECT_FALSE(frame->Commands().Action(ID_PRODUCT_SITE)->isVisible());
  EXPECT_TRUE(frame->findChild<QLabel*>("pane4")->isHidden());
  h.seams.desktopOpens = false;
  frame->Commands().Run(ID_HELP);
  ASSERT_EQ(h.seams.boxes.size(), 1u);
  EXPECT_TRUE(h.seams.boxes[0].text.contains("README.md"));
}

// The person's toolbar: chosen in the customisation, reached from the bars' own menu, and the
// same after a restart.
TEST_F(FrameLayout, AToolbarChosenByThePersonStaysAcrossRuns) {
  Start();
  std::unique_ptr<QMenu> barsMenu(frame->createPopupMenu());
  QStringList entries;
  for (QAction* action : barsMenu->actions())
    if (!action->isSeparator()) entries << action->text();
  EXPECT_EQ(entries.size(), 4) << entries.join("|").toStdString();
  EXPECT_TRUE(barsMenu->actions().contains(frame->Commands().Action(ID_CUSTOMIZE)));
  barsMenu.reset();

  const std::vector<int> defaults = frame->ToolbarLayout();
  h.seams.modal = [](QDialog& dialog) {
    auto* buttons = dialog.findChild<QListWidget*>("c1411");
    buttons->setCurrentRow(0);  // the new-game button goes
    dialog.findChild<QPushButton*>("c1413")->click();
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_CUSTOMIZE);
  std::vector<int> chosen(defaults.begin() + 1, defaults.end());
  EXPECT_EQ(frame->ToolbarLayout(), chosen);
  auto* toolbar = frame->findChild<QToolBar*>("toolbar128");
  EXPECT_FALSE(toolbar->actions().contains(frame->Commands().Action(ID_NEW_GAME)));
  EXPECT_NE(toolbar->findChild<QComboBox*>(ControlName(ID_ENGINE_LIST)), nullptr)
      << "the engine list is still a button";

  Restart();
  EXPECT_EQ(frame->ToolbarLayout(), chosen);
  h.seams.modal = [](QDialog& dialog) {
    dialog.findChild<QPushButton*>("c1416")->click();
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_CUSTOMIZE);
  EXPECT_EQ(frame->ToolbarLayout(), defaults) << "the program's own buttons come back";
}

// Every theme's status bar can be read; the support pane keeps its red where it reads.
TEST_F(FrameLayout, TheStatusBarReadsInEveryTheme) {
  Start();
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    QCoreApplication::processEvents();
    for (int pane = 0; pane < 5; ++pane) {
      const QLabel* label = frame->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane));
      const QPalette& p = label->palette();
      EXPECT_GE(Contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), pane == 4 ? 3.0 : 4.5) << pane;
    }
    const QColor support = frame->findChild<QLabel*>("pane4")->palette().color(QPalette::WindowText);
    const bool dark = frame->palette().color(QPalette::Window).lightness() < 128;
    if (!dark) {
      EXPECT_EQ(support, QColor(Qt::red));
    }
  }
  SetVisualTheme(0);
}

}  // namespace
