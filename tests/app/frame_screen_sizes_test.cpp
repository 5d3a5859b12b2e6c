// The window on the screen ctest gives this binary, as a new user first meets it and as the
// sizes chosen for it make it: 1024x768, or 1024x768 and 1366x768 less the 20 px title bar a
// window manager takes.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <optional>

#include "app_harness.h"
#include "config_xml.h"
#include "control_helpers.h"
#include "main_frame.h"
#include "setup_manager.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"

namespace {

// What a person must see without scrolling: the board, the lists, the clocks with the
// players' names, the result line and the opening names, of those the settings show.
QRect NeededRect(CVqUIView& view) {
  QRect needed = view.Painter().Geometry().ImageRect();
  for (int id :
       {1082, 1163, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113}) {
    const auto* control = view.findChild<QWidget*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(control, nullptr) << id;
    if (control && !control->isHidden()) needed = needed.united(control->geometry());
  }
  return needed;
}

bool OnAScreenPeopleHave() {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  return screen == QSize(1024, 768) || screen == QSize(1024, 748) || screen == QSize(1366, 748);
}

TEST(FrameScreenSizes, TheFirstWindowShowsTheBoardTheClocksTheResultAndTheOpeningWithoutScrolling) {
  ASSERT_TRUE(OnAScreenPeopleHave()) << "ctest runs this test on the screens people have";
  const struct {
    const char* name;
    int boardsize;
    bool lists;
    std::optional<bool> paneNarrowed;
  } cases[] = {{"the lists shown: the detail pane gives way", 2, true, true},
               {"the lists hidden: the detail pane has its own width", 2, false, false},
               {"the small board", 0, true, std::nullopt},
               {"the middle board", 1, true, std::nullopt},
               {"the huge board, where it fits", 3, true, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    CSetupManagerEx settings;
    settings.Reset();
    settings.ui.boardsize = c.boardsize;
    settings.ui.showml = c.lists;
    ASSERT_EQ(SaveConfigXml(h.dir.Path() / "config.xml", settings), 0);
    h.AddEngine();
    ASSERT_TRUE(h.Start());
    CMainFrame* frame = h.app->Frame();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->screen()->availableGeometry().contains(frame->frameGeometry()));
    auto* scroll = qobject_cast<QScrollArea*>(frame->centralWidget());
    ASSERT_NE(scroll, nullptr);
    CVqUIView* view = frame->View();
    const QRect visible(view->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
    const QRect board = view->Painter().Geometry().ImageRect();
    if (board.height() > scroll->viewport()->height()) {
      // A board higher than the window's room scrolls.
      EXPECT_GT(view->height(), scroll->viewport()->height());
      continue;
    }
    const QRect needed = NeededRect(*view);
    EXPECT_TRUE(visible.contains(needed)) << "needed " << needed.width() << "x" << needed.height() << ", visible "
                                          << visible.width() << "x" << visible.height() << " at " << visible.x() << ","
                                          << visible.y() << "; window " << frame->width() << "x" << frame->height();
    const auto* dock = frame->findChild<QDockWidget*>(ControlName(CMainFrame::DETAIL_PANE_ID));
    if (c.paneNarrowed) {
      EXPECT_EQ(dock->width() < 380, *c.paneNarrowed) << dock->width();
    }
    const auto* viewVariation = dock->findChild<QPushButton*>(ControlName(CWorkSpaceBarDetail::VIEW_VARIATION_ID));
    EXPECT_TRUE(dock->rect().contains(QRect(viewVariation->mapTo(dock, QPoint(0, 0)), viewVariation->size())))
        << "the pane's buttons show whole";
  }
}

// A size chosen after 最大化 is the size it is when chosen before, not the one the window had
// before it was maximised, and the window's frame is on the screen.
TEST(FrameScreenSizes, ASizeChosenAfterMaximisingIsTheWindowsOwn) {
  ASSERT_TRUE(OnAScreenPeopleHave()) << "ctest runs this test on the screens people have";
  AppHarness h;
  h.AddEngine();
  ASSERT_TRUE(h.Start());
  CMainFrame* frame = h.app->Frame();
  const QRect screen = frame->screen()->availableGeometry();
  UISettings& ui = GetSetupManager()->ui;
  const auto choose = [&](int size) {
    ui.windowsize = size;
    frame->ApplyWindowSizeSetting();
  };
  choose(0);
  const QSize chosen = frame->size();
  choose(1);
  ASSERT_NE(frame->size(), chosen);
  choose(5);
  ASSERT_TRUE(WaitFor([&] { return frame->isMaximized() && frame->frameGeometry() == screen; }));
  choose(0);
  EXPECT_TRUE(WaitFor([&] { return !frame->isMaximized() && frame->size() == chosen; }))
      << frame->width() << "x" << frame->height() << (frame->isMaximized() ? ", maximised" : "") << "; "
      << chosen.width() << "x" << chosen.height() << " chosen before";
  EXPECT_TRUE(screen.contains(frame->frameGeometry()));
}

}  // namespace
