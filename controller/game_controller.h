// The game session without a window: the play flow, take-back, the end of a game, browsing,
// the engine requests (only this object writes the engine thread's request block), the
// actions that wait for the engine to stop, game files, book edits and what the engine says.
// The window reports what the person did and shows the state read here; after each change the
// controller hands the window one ChangeSet through IGameHost::Refresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai_thread_param.h"
#include "board_marks.h"
#include "change_set.h"
#include "engine_output.h"
#include "frame_mode.h"
#include "game_host.h"
#include "session_clocks.h"
#include "vq_ui_doc.h"
#include "window_title.h"

class CArenaMode;
class CConnectionMode;

// What a command that replaces the game does once the engine has stopped. prepare runs
// first and may refuse (it has said why); the game is replaced only after it succeeds.
struct DeferredAction {
  std::function<bool()> prepare;
  std::function<void()> apply;
};

// Where a set-up of a position starts.
enum class SetupSource { Current, Start, TwoKings };

// The result of choosing an engine in the toolbar's list.
enum class EngineSwitch { Unchanged, Started, Refused };

// The selected square and the last move's square that the board frames.
struct BoardMarks {
  Square selected = SQ_NONE;
  Square origin = SQ_NONE;
};

class CGameController {
 public:
  CGameController(CVqUIDoc& doc, AiThreadParam& ai);
  CGameController(const CGameController&) = delete;
  CGameController& operator=(const CGameController&) = delete;

  // The window that shows this session; null while there is none.
  void SetHost(IGameHost* host) { host_ = host; }
  void AttachModes(CConnectionMode* connection, CArenaMode* arena);

  // --- What the person does on the board and in the lists.
  // A click inside the board on square (SQ_NONE between the points): the draw rule, a pick or
  // a move.
  void OnBoardClick(Square square);
  // A move chosen in the move pane: played when the board would take it.
  void OnPlayMoveMessage(Move m);
  // A row of the move list: the position of that row is shown.
  void ChooseMoveLine(int row);
  // A row of the variation list: that child of the shown node's parent becomes the main line
  // and is shown.
  void ChooseVariation(int row);
  // The comment the person typed goes to the shown move.
  void StoreComment();

  // --- Play flow.
  void OnUserMove(Move m);
  void OnEngineMove(Move m);
  void PlayBookMove(Move m);
  void RequestEngineMove(Move last);
  void OnGameOver();
  // The draw rule: a draw without an engine move after it.
  void OnDrawByRule();
  void OnResign();
  void OnThinkSide(Color side);
  void OnTogglePonder();
  void OnMoveNow();
  void OnTakeBack();
  void OnAnalyze();
  void Browse(int n);
  void BrowseBack(int k);
  void BrowseForward(int k);
  void OnRotate(BoardOrientation by);
  // The one-second tick: true when the minutes of the side to move changed.
  bool ClockTick();

  // --- Refusals; each shows its box and answers true when the command must not run.
  bool RefuseInConnMode();
  bool RefuseWhileThinking();

  // --- Game files, positions and deferred actions.
  void OnNewGame();
  // Loads a game file once the engine has stopped.
  void OnOpenFile(const std::filesystem::path& path);
  // A game the game library has read, with the name of its file.
  void LoadLibraryGame(std::shared_ptr<CGameChess> game, std::string fileName);
  void OnFileSave();
  void OnFileSaveAs(const std::filesystem::path& path);
  void AutoSaveGame();
  std::string OnCopyFen() const;
  // Clipboard text; refused with a box when it is no position.
  void OnPasteFen(const std::u16string& text);
  // "<fen> [moves <move> ...]" into scratch; false when it is refused, after saying why unless
  // sayWhy is false.
  bool SetPositionFromText(const std::string& text, CGameChess& scratch, bool sayWhy = true);
  // The position a set-up starts from; nothing when the set-up is refused.
  std::optional<CPosition> SetupStartPosition(SetupSource source);
  // A game from a file, the clipboard or the connector replaces the game, shown from the side
  // that moves first.
  void ReplaceGame(CGameChess&& game);
  // The set-up dialog's game replaces the game; the orientation stays.
  void ApplySetupGame(CGameChess&& game);
  // The header dialog has changed the header.
  void OnHeaderEdited();
  void RequestEngineStop();
  void RequestEngineStopForAction(DeferredAction action);

  // --- Engine messages, options and the engine file.
  void OnEngineMessage(const ThreadMessage& message);
  void QueueEngineLines(std::vector<std::string> lines);
  // Stops what the engine does, has the lines written, and lets the engine take up its part
  // again once it has stopped.
  void StopEngineThenQueue(std::vector<std::string> lines);
  // The most bytes of queued lines that the engine's input takes at once.
  std::size_t EngineInputLimit() const;
  // While the person sends the engine commands, what the engine answers besides its search
  // lines is shown as it comes.
  void ShowEngineReplies(bool shown) { showReplies_ = shown; }
  // The thread count and hash size of the settings go to the engine.
  void SendEngineOptions();
  // Starts the named program of the engine folder: 0, RC_ENGINE_ALREADY_RUNNING, or
  // RC_ENGINE_NOT_STARTED when it cannot be started and the engine that ran goes on.
  int StartEngineByName(const std::string& name);
  EngineSwitch SwitchEngine(const std::string& name);
  // The engine plays side, analyses nothing and, when ponder is given, thinks on the
  // opponent's time or not; the engine thread is not woken.
  void PlayEngineSide(Color side, std::optional<bool> ponder);
  // The engine plays no side any more and stops what it does.
  void StopEngine();
  void SetThreads(int threads);
  bool IsEngineBusy() const;
  bool IsEngineAnalysing() const;
  EngineState ReadEngineState() const;
  Color EngineSide() const;
  bool PonderOn() const;
  bool AnalysisOn() const;

  // --- The book.
  // The book map and the book list follow the book in use, opened when it is switched on.
  void RefreshBook();
  // Book edits for the shown position, with the key of the position shown at the click: the
  // move's new valid mark, or nothing when the position has changed since or there is no book.
  std::optional<bool> ToggleBookMoveValid(std::uint64_t bookKey, Move move);
  bool SetBookMoveScore(std::uint64_t bookKey, Move move, int score);

  // --- Modes and commands.
  FrameMode Mode() const { return mode_; }
  void SetMode(FrameMode mode) { mode_ = mode; }
  const CommandEnableFlags& EnableFlags() const { return enableFlags_; }
  void EnableAllCommands() { enableFlags_.fill(true); }
  void DisableAllCommands() { enableFlags_.fill(false); }
  // A new title says nothing after the base title; a status keeps the title's name.
  void SetTitle(WindowTitle title);
  void SetTitleStatus(std::u16string status);

  // --- State the window shows.
  CVqUIDoc& Doc() { return doc_; }
  const CVqUIDoc& Doc() const { return doc_; }
  CGameChess& Game() { return doc_.Game(); }
  const CGameChess& Game() const { return doc_.Game(); }
  bool IsGameOver() const { return gameOver_; }
  // A game that ends without the game-over step (the arena's next game follows at once): it
  // takes no more moves.
  void MarkGameOver() { gameOver_ = true; }
  const BoardMarks& Marks() const { return marks_; }
  BoardOrientation Orientation() const { return orientation_; }
  // The engine's arrows as the board draws them: none on a finished game or an empty ring.
  BoardArrows Arrows() const;
  const SessionClocks& Clocks() const { return clocks_; }
  // The clocks count from the first move until the game ends.
  bool ClocksRunning() const { return clocks_.started && !gameOver_; }
  const CEngineOutput& EngineOutput() const { return output_; }
  // The newest principal-variation line, for the arrows and the variation board.
  const std::string& GetPvLine() const { return output_.NewestLine(); }
  const std::u16string& EngineStatus() const { return engineStatus_; }
  const WindowTitle& Title() const { return title_; }
  // The move-list row of the shown node.
  int MoveLineOfCurrentNode() const;

  // A box with the program's caption.
  void ShowMessage(const std::u16string& text);
  // Runs task as a step after ms, on the window's thread.
  void RunLater(int ms, std::function<void()> task);

  // Runs change as one step: the window is refreshed once when the outermost step ends.
  void Batch(const std::function<void()>& change);
  // Records what a step changed.
  void Changed(const ChangeSet& changes);

 private:
  // One step of the session: the outermost step hands what changed to the window when it ends.
  class Step {
   public:
    explicit Step(CGameController& controller) : controller_(controller) { ++controller_.stepDepth_; }
    ~Step() {
      if (--controller_.stepDepth_ == 0) controller_.FlushChanges();
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    CGameController& controller_;
  };
  void FlushChanges();

  // Play flow.
  bool AddMoveToGame(Move m);
  void AfterMoveUpdate(Move m);
  bool EndWhenNoLegalMove();
  void EndGameWithoutLegalMove();
  void AfterBrowse();
  bool BrowseAllowed();
  void ShowNodeMarks();
  void ClearEngineText();
  void PlayMoveSound();
  void ShowMessage(std::u16string_view section, std::u16string_view key);

  // Engine requests.
  void UpdateEngineRequests(const std::function<void(AiGameState&)>& change, bool wake);
  void WakeEngine();
  void SignalEngineStop();

  // Deferred actions.
  void OnEngineStoppedRefresh();
  void ResetForNewGame();
  void RefreshAfterPositionLoad(OpeningUpdate opening);
  // Saves the game under path; reports a failure when asked and returns false.
  bool SaveGameTo(const std::filesystem::path& path, bool reportFailure);

  // Engine output.
  void OnEngineUcciOk(const std::string& chunk);
  void OnEngineInfo(std::string chunk);
  void OnEngineExited();
  void ReportIllegalEngineMove();
  Color GetScoreSide() const;
  std::string GetExpectedReplyText() const;
  // The engine works for this game: it searches and the game goes on.
  bool EngineWorksForGame() const;

  CVqUIDoc& doc_;
  AiThreadParam& ai_;
  IGameHost* host_ = nullptr;
  CConnectionMode* connection_ = nullptr;
  CArenaMode* arena_ = nullptr;

  FrameMode mode_ = FrameMode::Normal;
  CommandEnableFlags enableFlags_{};
  bool gameOver_ = false;
  BoardMarks marks_;
  BoardOrientation orientation_ = BoardOrientation::RedBottom;
  BoardArrows arrows_ = NO_ARROWS;
  SessionClocks clocks_;
  CEngineOutput output_;
  std::u16string engineStatus_;
  WindowTitle title_;

  DeferredAction deferredAction_;
  bool resetPending_ = false;     // a stop asked for the reset that its idle message brings
  bool resumeAfterStop_ = false;  // a stop asked only for a pause of the engine
  bool showReplies_ = false;
  bool moveNowPending_ = false;
  bool exitReported_ = false;
  bool autosaveFailureReported_ = false;

  int stepDepth_ = 0;
  ChangeSet pending_;
};
