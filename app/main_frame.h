// The program's one top-level window: menus, toolbar, status bar, the two docking panes and
// the board view; it receives every command and every message of the worker threads.
#pragma once

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "command_table.h"
#include "frame_mode.h"
#include "types.h"

class CVqUIApp;
class CVqUIDoc;
class CVqUIView;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int MIN_WIDTH = 800;
  static constexpr int MIN_HEIGHT = 600;

  CMainFrame(CVqUIApp& app, CVqUIDoc& doc);
  ~CMainFrame() override;

  // A message of a worker thread, on the UI thread while the sender waits.
  void HandleThreadMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  // Title: text + " - " + base title when leading, else base title + text.
  void SetTitleSuffix(const QString& text, bool leading);
  QString GetNewGameTitle() const;
  const QString& BaseTitle() const { return baseTitle_; }

  void ShowStatusPanes();
  void ShowTurnPane();
  void ShowEngineStatePane();
  void ShowEngineStoppedPane();
  void ShowTimeControlPane();
  void ShowBookPane();
  QString StatusPaneText(int pane) const;
  void ApplyWindowSizeSetting();

  void EnableAllCommands();
  void DisableAllCommands();
  CCommandTable& Commands() { return commands_; }
  FrameMode Mode() const { return mode_; }

  CVqUIView* View() const { return view_; }
  CVqUIDoc& Doc() const { return doc_; }
  CVqUIApp& App() const { return app_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenuBar();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateDockingPanes();
  void AddCommands();
  QMenu* AddMenu(const char16_t* key);
  void AddMenuCommand(QMenu* menu, int id, const char16_t* key);
  void SetStatusPane(int pane, const QString& text);
  void OnTimer();

  CVqUIApp& app_;
  CVqUIDoc& doc_;
  CCommandTable commands_;
  CVqUIView* view_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QComboBox* engineList_ = nullptr;
  QComboBox* threadList_ = nullptr;
  std::array<QLabel*, 5> statusPanes_{};
  QDockWidget* detailDock_ = nullptr;
  QDockWidget* moveDock_ = nullptr;
  CommandEnableFlags enableFlags_{};
  FrameMode mode_ = FrameMode::Normal;
  QString baseTitle_;
};

// The frame of the run; null while there is none.
CMainFrame* GetMainFrame();
