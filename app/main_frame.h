// The program's one top-level window: menus, toolbar, status bar, the two docking panes, the
// tool windows and the board view. It wires them to the game controller and the engine
// session: commands and what the person does go to them, and the controller's changes come
// back through one refresh step, the only path by which a step changes the widgets.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QMargins>
#include <QPalette>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_table.h"
#include "game_host.h"
#include "types.h"

class CArenaMode;
class CAutoHidePanes;
class CConnectionMode;
class CDlgAidetailBoard;
class CDlgChartScore;
class CDlgEngineCmd;
class CDockingMenuBar;
class CEngineSession;
class CGameController;
class CHighComboBoxButton;
class CVqUIApp;
class CVqUIView;
class CWorkSpaceBarDetail;
class CWorkSpaceBarMl;
class QDockWidget;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidgetAction;
enum class SetupSource;

// The panes of the status bar.
enum class StatusPane : int { Turn = 0, Engine = 1, TimeControl = 2, Book = 3, Support = 4 };

class CMainFrame : public QMainWindow, public IGameHost {
  Q_OBJECT

 public:
  static constexpr int MIN_WIDTH = 800;
  static constexpr int MIN_HEIGHT = 600;
  // The docking panes' ids, which name them ("c<id>").
  static constexpr int DETAIL_PANE_ID = 32803;
  static constexpr int MOVE_PANE_ID = 32792;

  CMainFrame(CVqUIApp& app, CGameController& controller, CEngineSession& engine, CConnectionMode& connection,
             CArenaMode& arena);
  ~CMainFrame() override;

  // IGameHost.
  void ShowMessage(const std::u16string& text) override;
  bool AskYesNo(const std::u16string& text) override;
  void PlaySound(const std::filesystem::path& file) override;
  void RunLater(int ms, std::function<void()> task) override;
  bool TakeEditedComment(std::string& text) override;
  std::filesystem::path ChooseGameFile() override;
  CblChoice ChooseCblGame(const std::filesystem::path& path, CGameChess& scratch) override;
  void AddScorePoint(int ply, int redScore) override;
  void ShowEngineReply(const std::u16string& text) override;
  void Refresh(const ChangeSet& changes) override;

  QString StatusPaneText(StatusPane pane) const;
  void ApplyWindowSizeSetting();

  CCommandTable& Commands() { return commands_; }
  // The menus as the menu bar holds them, wherever it docks.
  QMenuBar* MenuBar() const;
  // The menu bar is a bar that docks (MenuBar() holds its menus): one asked of the window would
  // be a second, empty one.
  QMenuBar* menuBar() const = delete;
  // The bars' own menu: toolbar and panes shown or hidden, and the toolbar's customisation.
  QMenu* createPopupMenu() override;
  // The main toolbar's buttons in order, 0 for a separator.
  const std::vector<int>& ToolbarLayout() const { return toolBarLayout_; }
  // The program's own buttons of toolbar 128.
  static const std::vector<int>& DefaultToolbarLayout();
  CVqUIView* View() const { return view_; }
  CWorkSpaceBarDetail* DetailPane() const { return detailPane_; }
  CWorkSpaceBarMl* MovePane() const { return movePane_; }
  CDlgChartScore* ScoreChart() const { return scoreChart_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Chrome.
  void AddCommands();
  void CreateMenuBar();
  void CreateToolBar();
  // The commands that may be the toolbar's buttons.
  std::vector<int> ToolbarCommandIds() const;
  void FillToolBar(const std::vector<int>& layout);
  // The toolbar's entry of a command: its action, or the action that holds its list.
  QAction* ToolbarAction(int id) const;
  void OnCustomizeToolbar();
  // A button moved to before the entry at `to`, or off the toolbar (-1), with Alt held.
  void OnToolbarDrop(int from, int to);
  // Shows and keeps the person's toolbar, and says so when it cannot be kept.
  void ApplyToolbarLayout(const std::vector<int>& layout);
  // The toolbar commands' pictures drawn for the window's colours, light lines on a dark one.
  void ApplyCommandIcons();
  // A command's picture for the ground of that role; none for a command without one.
  QIcon CommandIconOn(int id, QPalette::ColorRole ground) const;
  void CreateEngineLists();
  void CreateStatusBar();
  void ColourSupportPane();
  void CreateDockingPanes();
  // Sizes the window to wanted within the screen's room, its title bar and borders included,
  // and keeps it on the screen.
  void FitToScreen(QSize wanted);
  // Fits the window again when its title bar and borders are not those it was fitted with.
  void RefitToFrame();
  // Always on top switched on the window as it stands.
  void SetStaysOnTop(bool onTop);
  bool StaysOnTop() const;
  // The detail pane's width on the first start: its own where the window leaves the view its
  // room beside it, less where it does not.
  int DetailPaneFirstWidth() const;
  void CreateToolWindows();
  void ConnectView();
  QMenu* AddMenu(QMenu* parent, const QString& title);
  void SetStatusPane(StatusPane pane, const QString& text);
  QString Title() const;
  void OnTimer();
  // The layout file; false when it was not saved.
  static std::filesystem::path LayoutPath();
  bool SaveLayout();
  // True when a stored layout placed the panes and bars.
  bool RestoreLayout();
  // The panes that fold, by the ids the layout file names them with.
  std::array<std::pair<int, QDockWidget*>, 2> FoldingPanes() const;
  void ShowContextMenu(QPoint globalPoint);

  // Commands that open a window of their own.
  void OnFileSaveAs();
  void OnPasteFen();
  void OnEditHeader();
  void OnSetupFrom(SetupSource source);
  void OnOpenGameLibrary();
  void OnEngineCommands();
  void OnArenaStart();
  void OnEngineMatch();
  void OnSettings();
  void OpenHelp();
  void ShowEngineDetailBoard();

  // Engine list and thread list of the toolbar.
  void FillEngineLists();
  void OnEngineSelected();
  void OnThreadsSelected();

  // The refresh step's parts.
  void RefreshBookList();
  void ShowEngineText(const ChangeSet& changes);
  void ShowStatusPanes();
  // The toolbar's lists show the engine (the one starting while it starts) and the thread count
  // of the settings.
  void SelectConfiguredEngine();
  // While an engine starts beside the running one, the cursor says that something goes on.
  void ShowEngineStarting(bool starting);

  CVqUIApp& app_;
  CGameController& controller_;
  CEngineSession& engine_;
  CConnectionMode& connection_;
  CArenaMode& arena_;
  CCommandTable commands_;
  CVqUIView* view_ = nullptr;
  CDockingMenuBar* menuBar_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  CHighComboBoxButton* engineList_ = nullptr;
  CHighComboBoxButton* threadList_ = nullptr;
  QWidgetAction* engineListAction_ = nullptr;
  QWidgetAction* threadListAction_ = nullptr;
  QMenu* bookMenu_ = nullptr;
  std::vector<int> toolBarLayout_;
  std::vector<int> iconCommands_;  // the commands that have a picture
  std::array<QLabel*, 5> statusPanes_{};
  QDockWidget* detailDock_ = nullptr;
  QDockWidget* moveDock_ = nullptr;
  CAutoHidePanes* autoHide_ = nullptr;
  CWorkSpaceBarDetail* detailPane_ = nullptr;
  CWorkSpaceBarMl* movePane_ = nullptr;
  CDlgAidetailBoard* variationBoard_ = nullptr;
  CDlgChartScore* scoreChart_ = nullptr;
  CDlgEngineCmd* engineCommands_ = nullptr;  // while the engine command dialog is open
  QString baseTitle_;
  // No stored layout placed the panes: the first sizing of the window fits the detail pane.
  bool fitDetailPane_ = false;
  bool startingCursor_ = false;  // the busy cursor of an engine that starts is shown
  // The size last fitted to the screen and the title bar and borders it was fitted with (none
  // while it waits to be fitted): a window manager gives the window its title bar only after it
  // is shown, and its own frame back only after it is no longer maximised.
  struct Fitted {
    QSize size;
    std::optional<QMargins> frame;
  };
  std::optional<Fitted> fitted_;
};
