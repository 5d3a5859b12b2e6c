// The program's one top-level window: menus, toolbar, status bar, the two docking panes, the
// tool windows and the board view. It wires them to the game controller: commands and what
// the person does go to the controller, and the controller's changes come back through one
// refresh step.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "command_table.h"
#include "game_host.h"
#include "types.h"

class CArenaMode;
class CConnectionMode;
class CDlgAidetailBoard;
class CDlgChartScore;
class CDlgEngineCmd;
class CGameController;
class CHighComboBoxButton;
class CVqUIApp;
class CVqUIView;
class CWorkSpaceBarDetail;
class CWorkSpaceBarMl;
class QDockWidget;
class QLabel;
class QMenu;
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

  CMainFrame(CVqUIApp& app, CGameController& controller, CConnectionMode& connection, CArenaMode& arena);
  ~CMainFrame() override;

  // IGameHost.
  void ShowMessage(const std::u16string& text) override;
  bool AskYesNo(const std::u16string& text) override;
  void PlaySound(const std::filesystem::path& file) override;
  void RunLater(int ms, std::function<void()> task) override;
  bool TakeEditedComment(std::string& text) override;
  bool ChooseCblGame(const std::string& body, CGameChess& scratch) override;
  void AddScorePoint(int ply, int redScore) override;
  void ShowEngineReply(const std::u16string& text) override;
  void Refresh(const ChangeSet& changes) override;

  // The status panes of the time control and the book, after their settings changed.
  void ShowStatusPanes();
  QString StatusPaneText(StatusPane pane) const;
  void ApplyWindowSizeSetting();
  // The toolbar's lists show the engine and the thread count of the settings.
  void SelectConfiguredEngine();

  CCommandTable& Commands() { return commands_; }
  // The bars' own menu: toolbar and panes shown or hidden, and the toolbar's customisation.
  QMenu* createPopupMenu() override;
  // The main toolbar's buttons in order, 0 for a separator.
  const std::vector<int>& ToolbarLayout() const { return toolBarLayout_; }
  CVqUIView* View() const { return view_; }
  CWorkSpaceBarDetail* DetailPane() const { return detailPane_; }
  CWorkSpaceBarMl* MovePane() const { return movePane_; }
  CDlgChartScore* ScoreChart() const { return scoreChart_; }
  CGameController& Controller() const { return controller_; }
  CVqUIApp& App() const { return app_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Chrome.
  void AddCommands();
  void CreateMenuBar();
  void CreateToolBar();
  // The program's own buttons of toolbar 128.
  static const std::vector<int>& DefaultToolbarLayout();
  // The commands that may be the toolbar's buttons.
  std::vector<int> ToolbarCommandIds() const;
  void FillToolBar(const std::vector<int>& layout);
  // The toolbar's entry of a command: its action, or the action that holds its list.
  QAction* ToolbarAction(int id) const;
  void OnCustomizeToolbar();
  void CreateEngineLists();
  void CreateStatusBar();
  void ColourSupportPane();
  void CreateDockingPanes();
  void CreateToolWindows();
  void ConnectView();
  QMenu* AddMenu(QMenu* parent, const QString& title);
  void SetStatusPane(StatusPane pane, const QString& text);
  QString Title() const;
  void OnTimer();
  void SaveLayout();
  void RestoreLayout();
  void ShowContextMenu(QPoint globalPoint);

  // Commands that open a window of their own.
  void OpenFileDialog();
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
  void OnToggleBook();
  void ShowEngineDetailBoard();

  // Engine list and thread list of the toolbar.
  void FillEngineLists();
  void OnEngineSelected();
  void OnThreadsSelected();

  // The refresh step's parts.
  void RefreshBookList();
  void ShowEngineText();
  void ShowTurnPane();
  void ShowTimeControlPane();
  void ShowBookPane();

  CVqUIApp& app_;
  CGameController& controller_;
  CConnectionMode& connection_;
  CArenaMode& arena_;
  CCommandTable commands_;
  CVqUIView* view_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  CHighComboBoxButton* engineList_ = nullptr;
  CHighComboBoxButton* threadList_ = nullptr;
  QWidgetAction* engineListAction_ = nullptr;
  QWidgetAction* threadListAction_ = nullptr;
  QMenu* bookMenu_ = nullptr;
  std::vector<int> toolBarLayout_;
  std::array<QLabel*, 5> statusPanes_{};
  QDockWidget* detailDock_ = nullptr;
  QDockWidget* moveDock_ = nullptr;
  CWorkSpaceBarDetail* detailPane_ = nullptr;
  CWorkSpaceBarMl* movePane_ = nullptr;
  CDlgAidetailBoard* variationBoard_ = nullptr;
  CDlgChartScore* scoreChart_ = nullptr;
  CDlgEngineCmd* engineCommands_ = nullptr;  // while the engine command dialog is open
  QString baseTitle_;
  // What of the engine's text the details pane shows.
  std::uint64_t shownGeneration_ = 0;
  std::uint64_t shownAdded_ = 0;
};
