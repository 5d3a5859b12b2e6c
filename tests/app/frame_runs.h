// A test of the whole window that runs the program, may run it again in the same program
// folder, and finds the window's parts by their names.
#pragma once

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "app_harness.h"
#include "board_text.h"
#include "config_xml.h"
#include "control_helpers.h"
#include "game_controller.h"
#include "main_frame.h"
#include "notation.h"
#include "setup_manager.h"
#include "vq_ui_view.h"

class FrameRuns : public ::testing::Test {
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
  // A click on a square of the board.
  void Click(const char* square) {
    CVqUIView* view = frame->View();
    QTest::mouseClick(view, Qt::LeftButton, {},
                      view->Painter().SquareToPoint(Sq(square), h.app->Controller()->Orientation()));
  }
  QDockWidget* Dock(int id) const { return frame->findChild<QDockWidget*>(ControlName(id)); }
  QDockWidget* DetailDock() const { return Dock(CMainFrame::DETAIL_PANE_ID); }
  QDockWidget* MoveDock() const { return Dock(CMainFrame::MOVE_PANE_ID); }
  std::filesystem::path LayoutFile() const { return h.dir.Path() / "layout.ini"; }
  QToolBar* ToolBar() const { return frame->findChild<QToolBar*>("toolbar128"); }

  AppHarness h;
  CMainFrame* frame = nullptr;
};
