// The window at its default size on a 1024x768 screen, as a new user first meets it.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "app_harness.h"
#include "config_xml.h"
#include "control_helpers.h"
#include "main_frame.h"
#include "setup_manager.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"

namespace {

// What a person must see without scrolling: the board, the lists, the clocks with the
// players' names, and the result line, of those the settings show.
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

TEST(FrameScreen, TheDefaultWindowShowsTheBoardTheListsTheClocksAndTheResultWhole) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768))
      << "ctest runs this test on a screen of that size";
  const struct {
    const char* name;
    bool lists;
    bool paneNarrowed;
  } cases[] = {{"the lists shown: the detail pane gives way", true, true},
               {"the lists hidden: the detail pane has its own width", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    CSetupManagerEx settings;
    settings.Reset();
    settings.ui.showml = c.lists;
    ASSERT_EQ(SaveConfigXml(h.dir.Path() / "config.xml", settings), 0);
    h.AddEngine();
    ASSERT_TRUE(h.Start());
    CMainFrame* frame = h.app->Frame();
    QCoreApplication::processEvents();
    auto* scroll = qobject_cast<QScrollArea*>(frame->centralWidget());
    ASSERT_NE(scroll, nullptr);
    CVqUIView* view = frame->View();
    const QRect visible(view->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
    const QRect needed = NeededRect(*view);
    EXPECT_TRUE(visible.contains(needed)) << "needed " << needed.width() << "x" << needed.height() << ", visible "
                                          << visible.width() << "x" << visible.height() << " at " << visible.x() << ","
                                          << visible.y() << "; window " << frame->width() << "x" << frame->height();
    const auto* dock = frame->findChild<QDockWidget*>(ControlName(CMainFrame::DETAIL_PANE_ID));
    EXPECT_EQ(dock->width() < 380, c.paneNarrowed) << dock->width();
    const auto* viewVariation = dock->findChild<QPushButton*>(ControlName(CWorkSpaceBarDetail::VIEW_VARIATION_ID));
    EXPECT_TRUE(dock->rect().contains(QRect(viewVariation->mapTo(dock, QPoint(0, 0)), viewVariation->size())))
        << "the pane's buttons show whole";
  }
}

}  // namespace
