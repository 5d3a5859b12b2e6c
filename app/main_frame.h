// The program's one top-level window: menus, toolbar, status bar, the two docking panes and
// the board view; it receives every command and every message of the worker threads.
#pragma once

#include <QMainWindow>

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "command_table.h"
#include "frame_mode.h"
#include "types.h"

class CDlgAidetailBoard;
class CDlgChartScore;
class CGameChess;
class CPosition;
class CMoveNode;
class CVqUIApp;
class CWorkSpaceBarDetail;
class CWorkSpaceBarMl;
struct AiGameState;
struct EngineInfoLine;
class CVqUIDoc;
class CVqUIView;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

// What a command that replaces the game does once the engine has stopped. prepare runs
// first and may refuse (it has said why); the game is replaced only after it succeeds.
struct DeferredAction {
  std::function<bool()> prepare;
  std::function<void()> apply;
};

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int MIN_WIDTH = 800;
  static constexpr int MIN_HEIGHT = 600;

  CMainFrame(CVqUIApp& app, CVqUIDoc& doc);
  ~CMainFrame() override;

  // A message of a worker thread, on the UI thread while the sender waits.
  void HandleThreadMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  // Play flow.
  void OnUserMove(Move m);
  void OnArenaGameOver(int result);
  void SendConnMove(Move m);
  void OnEngineMove(Move m);
  void PlayBookMove(Move m);
  void RequestEngineMove(Move last);
  void AfterMoveUpdate(Move m);
  void OnGameOver();
  // The draw rule of the board: a draw without an engine move after it.
  void OnDrawByRule();
  bool IsGameOver() const { return gameOver_; }
  bool RefuseInConnMode();
  bool RefuseWhileThinking();
  bool IsEngineAnalysing() const;
  Color EngineSide() const;
  void Browse(int n);
  void BrowseBack(int k);
  void BrowseForward(int k);
  // The checks of browsing, with their messages: false when browsing is refused now.
  bool BrowseAllowed();
  // Shows another child of the shown node's parent, chosen in the variation list.
  void GoToVariation(CMoveNode& node);
  // The move-list line of the shown node.
  int MoveLineOfCurrentNode() const;

  // Engine output.
  std::string GetPvLine() const;
  void ShowEngineDetailBoard();
  CDlgChartScore* ScoreChart() const { return scoreChart_; }
  CDlgAidetailBoard* VariationBoard() const { return variationBoard_; }

  // Dialogs.
  void OnEditHeader();
  // 0 the current position, 1 the start position, 2 the two kings.
  void OnSetupFrom(int which);
  void OpenPositionSetup(const CPosition& start);
  void OnOpenGameLibrary();
  void OnEngineCommands();
  void OnArenaStart();
  void OnEngineMatch();

  // Game files and deferred actions.
  void RequestEngineStop();
  void RequestEngineStopForAction(DeferredAction action);
  void OnEngineStoppedRefresh();
  void RefreshAfterPositionLoad();
  void OnNewGame();
  void OpenFileDialog();
  // Loads a game file into the game once the engine has stopped.
  void OpenFile(const QString& path);
  void OnFileSave();
  void OnFileSaveAs();
  void AutoSaveGame();
  void OnCopyFen();
  void OnPasteFen();
  // "<fen> [moves <move> ...]" into scratch; false, after saying why, when it is refused.
  bool SetPositionFromText(const std::string& text, CGameChess& scratch);

  // Connection mode and arena mode.
  void OnConnStart();
  void OnConnEnd();
  void OnConnMessage(int kind);
  void DeferConnPosition(const std::string& text);
  void StartArenaGame();
  void OnArenaEnd();
  CWorkSpaceBarDetail* DetailPane() const { return detailPane_; }
  CWorkSpaceBarMl* MovePane() const { return movePane_; }
  // A move chosen in the move pane: played when the board would take it.
  void OnPlayMoveMessage(Move m);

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
  void UpdateMinimumSize();
  // Starts an engine of the engine folder: 0, RC_ENGINE_ALREADY_RUNNING, RC_ENGINE_NOT_STARTED.
  int StartEngine(const std::string& name);
  // The book map and the book list follow the book in use.
  void RefreshBook();

  void EnableAllCommands();
  void DisableAllCommands();
  CCommandTable& Commands() { return commands_; }
  FrameMode Mode() const { return mode_; }

  CVqUIView* View() const { return view_; }
  CVqUIDoc& Doc() const { return doc_; }
  CVqUIApp& App() const { return app_; }

 signals:
  // A point of the score chart: the ply and the score in red's view.
  void scorePoint(int ply, int score);
  void scoreChartCleared();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenuBar();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateDockingPanes();
  void CreateToolWindows();
  void AddCommands();
  QMenu* AddMenu(const char16_t* key);
  void AddMenuCommand(QMenu* menu, int id, const char16_t* key);
  void SetStatusPane(int pane, const QString& text);
  void OnTimer();

  // Play flow.
  void OnResign();
  void OnThinkSide(Color side);
  void OnTogglePonder();
  void OnMoveNow();
  void OnTakeBack();
  void OnAnalyze();
  void OnRotate(int mask);
  void OnToggleBook();
  void OpenHelp();
  // Cuts the line after the shown node, when the user has browsed back.
  void CutPlayedLine();
  // Adds m after the shown node, first cutting the played line; false when the game refuses it.
  bool AddMoveToGame(Move m);
  // The position after a move that has no legal reply: sets the result; true when so.
  bool EndWhenNoLegalMove();
  // The game ends with the side to move out of moves: the result of the mode.
  void EndGameWithoutLegalMove();
  void AfterBrowse();
  void SignalEngineStop();
  // Changes the requests of the engine thread under its lock; wake hands the current game
  // over and wakes the thread.
  void UpdateEngineRequests(const std::function<void(AiGameState&)>& change, bool wake);
  void WakeEngine();
  void StoreComment();
  void ShowComment();
  void ClearDetailPane();
  void RefillBookList();
  void PlayMoveSound();

  // Engine output.
  void OnEngineUcciOk();
  void OnEngineInfo();
  void OnEngineExited();
  void ReportIllegalEngineMove();
  void ParseEngineInfo(const std::string& chunk);
  void FeedScoreChart(const std::vector<EngineInfoLine>& records);
  QString FormatThinkDetail(const std::vector<EngineInfoLine>& records);
  void ShowEngineProgressPane(const std::string& currentMove, int speed);
  std::string GetExpectedReplyText() const;
  Color GetScoreSide() const;

  // The library's game list, and the chosen game into scratch: 0, -500 when the user chose
  // none, another negative code when the file is no library.
  int OpenCblFile(const std::filesystem::path& path, CGameChess& scratch);
  void ResetForNewGame();
  void RefreshAfterReset();
  // Saves the game under path; reports a failure and returns false.
  bool SaveGameTo(const std::filesystem::path& path, bool reportFailure);

  bool ConnThreadRunning() const;

  // Engine list and thread list of the toolbar.
  void OnEngineSelected();
  void OnThreadsSelected();
  void FillEngineLists();
 public:
  // The engine list shows the engine of the settings, or its first item.
  void SelectConfiguredEngine();

 private:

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
  CWorkSpaceBarDetail* detailPane_ = nullptr;
  CWorkSpaceBarMl* movePane_ = nullptr;
  CDlgAidetailBoard* variationBoard_ = nullptr;
  CDlgChartScore* scoreChart_ = nullptr;
  CommandEnableFlags enableFlags_{};
  FrameMode mode_ = FrameMode::Normal;
  bool gameOver_ = false;
  DeferredAction deferredAction_;
  bool resetPending_ = false;
  pid_t connectorPid_ = -1;
  unsigned connStarts_ = 0;  // counts F8 and F9, so a start that waits can tell it is stale  // a stop asked for the reset that its idle message brings
  bool moveNowPending_ = false;
  bool exitReported_ = false;
  bool autosaveFailureReported_ = false;
  QString baseTitle_;
};

// The frame of the run; null while there is none.
CMainFrame* GetMainFrame();
