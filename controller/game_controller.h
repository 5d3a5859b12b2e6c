// The game session without a window: it plays the game. The person's clicks and commands, the
// engine's moves and the book's, and the connector's moves become moves of the game, browsing,
// take-backs, the end of the game, loaded and saved games, and what the window shows of them
// (marks, arrows, clocks, the engine's text, the opening, the title). The engine is reached
// through the engine session beside it; the arena and connection modes change the game
// through their own door, IModeSteps. Every step ends by handing the window one ChangeSet
// through IGameHost::Refresh; the game and the document are read-only from outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board_marks.h"
#include "change_set.h"
#include "engine_output.h"
#include "engine_session.h"
#include "frame_mode.h"
#include "game_host.h"
#include "mode_steps.h"
#include "session_clocks.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"
#include "window_title.h"

class CArenaMode;
class CConnectionMode;

// Where a set-up of a position starts.
enum class SetupSource { Current, Start, TwoKings };

// The browse commands.
enum class BrowseStep { Start, BackFive, Back, Forward, ForwardFive, End };

// The selected square and the last move's square that the board frames.
struct BoardMarks {
  Square selected = SQ_NONE;
  Square origin = SQ_NONE;
};

// The opening of the main line and its variation, in GBK; empty while none is known.
struct OpeningName {
  std::string opening;
  std::string variation;
};

class CGameController : private IEngineEvents, private IModeSteps {
 public:
  CGameController(CVqUIDoc& doc, CEngineSession& engine);
  ~CGameController() override;
  CGameController(const CGameController&) = delete;
  CGameController& operator=(const CGameController&) = delete;

  // Only the arena and connection modes can make one: the key to their door.
  class ModeKey {
    friend class CArenaMode;
    friend class CConnectionMode;
    ModeKey() = default;
  };

  // The window that shows this session; null while there is none.
  void SetHost(IGameHost* host);
  void AttachModes(CConnectionMode* connection, CArenaMode* arena);
  // The door of the arena and connection modes.
  IModeSteps& ModeSteps(ModeKey) { return *this; }

  // --- What the person does on the board and in the lists.
  // A click inside the board on square (SQ_NONE between the points): the draw rule, a pick or
  // a move.
  void OnBoardClick(Square square);
  // A double click on the board: on an empty square the next piece set, off the board the
  // next background picture.
  void OnBoardDoubleClick(Square square, bool onBoard);
  // A move chosen in the move pane: played when the board would take it (PersonMayMove).
  void OnPlayMoveMessage(Move m);
  // A row of the move list: the position of that row is shown.
  void ChooseMoveLine(int row);
  // A row of the variation list: that child of the shown node's parent becomes the main line
  // and is shown.
  void ChooseVariation(int row);
  // The comment the person typed goes to the shown move.
  void StoreComment();

  // --- Play.
  void OnResign();
  void OnThinkSide(Color side);
  void OnTogglePonder();
  void OnMoveNow();
  void OnTakeBack();
  void OnAnalyze();
  void Browse(BrowseStep step);
  bool CanBrowse(BrowseStep step) const;
  void OnRotate(BoardOrientation by);
  // The engine chosen in the toolbar's list or the settings sheet (CEngineSession::Switch).
  EngineSwitch SwitchEngine(const std::string& name);
  // The engine's options, from the toolbar's thread list or the settings sheet, the one writer
  // of the thread count: threads becomes the settings' thread count (a count below 1 changes
  // nothing); then the thread count and hash size of the settings go to the engine.
  void SetEngineOptions(int threads);
  // The one-second tick: true when the minutes of the side to move changed.
  bool ClockTick();

  // --- Refusals; each shows its box and answers true when the command must not run.
  bool RefuseInConnMode();
  bool RefuseWhileThinking();

  // --- Game files, positions and deferred actions.
  // The document's first game, once the window is there.
  void OnNewDocument();
  void OnNewGame();
  // The open command: refused while the engine thinks and in connection mode; else the person
  // chooses a game file, loaded once the engine has stopped.
  void OnOpenFile();
  // A game the game library has read, with the name of its file.
  void LoadLibraryGame(std::shared_ptr<CGameChess> game, std::string fileName);
  void OnFileSave();
  void OnFileSaveAs(const std::filesystem::path& path);
  void AutoSaveGame();
  std::string OnCopyFen() const;
  // Clipboard text, "<fen> [moves <move> ...]", once the engine has stopped; refused with a
  // box in connection mode and when it is no position. An empty text (nothing could be read)
  // does nothing.
  void OnPasteFen(const std::u16string& text);
  // The position a set-up starts from; nothing when the set-up is refused.
  std::optional<CPosition> SetupStartPosition(SetupSource source);
  // The set-up dialog's game replaces the game; the orientation stays.
  void ApplySetupGame(CGameChess&& game);
  // The header dialog's header, or the arena's players, replace the header.
  void SetHeader(CGameHeader header) override;

  // --- The book.
  // The book map and the book list follow the book in use, opened when it is switched on.
  void RefreshBook();
  // The book button: book use on or off.
  void OnToggleBook();
  // The settings' book replaces the open one: 0, or negative when it cannot be opened and the
  // book that was open stays.
  int ChangeBook(const std::string& name);
  // Book edits for the shown position, with the key of the position shown at the click: the
  // move's new valid mark, or nothing when the position has changed since or there is no book.
  std::optional<bool> ToggleBookMoveValid(std::uint64_t bookKey, Move move);
  bool SetBookMoveScore(std::uint64_t bookKey, Move move, int score);

  // --- The window's settings.
  // A part of the view shown or hidden (clocks, lists), or the arrows drawn or not.
  void ToggleViewSetting(bool UISettings::*setting);
  // The settings sheet has stored settings; look when the view's look changed with them.
  void OnSettingsChanged(bool look);

  // --- Modes and commands.
  FrameMode Mode() const override { return mode_; }
  // The arena keeps the commands that would disturb its games off for its whole run.
  bool CommandsLocked() const { return mode_ == FrameMode::Arena; }

  // --- State the window shows.
  const CVqUIDoc& Doc() const { return doc_; }
  const CGameChess& Game() const override { return doc_.Game(); }
  const CEngineSession& Engine() const { return engine_; }
  bool IsGameOver() const override { return gameOver_; }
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
  // Status pane 1: the engine's progress while it searches, else that it stopped.
  std::u16string EngineStatus() const;
  const WindowTitle& Title() const { return title_; }
  const OpeningName& Opening() const { return opening_; }
  // The move-list row of the shown node.
  int MoveLineOfCurrentNode() const;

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
  // Records what a step changed.
  void Changed(const ChangeSet& changes);

  // IEngineEvents: what the engine session hears from the engine.
  AiSearchInput SearchInput() const override;
  void OnEngineIdentified(const std::string& chunk) override;
  void OnEngineOutput(const std::string& chunk) override;
  void OnEngineMove(Move move, const std::string& answered) override;
  void OnEngineStateChanged() override;
  void OnEngineSwitchEnded() override;
  void RunStoppedAction(DeferredAction action) override;
  void OnEngineExited(bool firstTime) override;

  // IModeSteps: the steps only the arena and connection modes take.
  void SetMode(FrameMode mode) override;
  void SetTitle(WindowTitle title) override;
  void SetTitleStatus(std::u16string status) override;
  void ShowMessage(const std::u16string& text) override;
  void RunLater(int ms, std::function<void()> task) override;
  void PlayMove(Move m, MoveSource source) override;
  void EndGame(GameResult result) override;
  void MarkGameOver() override;
  bool SetPositionFromText(const std::string& text, CGameChess& scratch, bool sayWhy) override;
  void ReplaceGame(CGameChess&& game) override;
  void PlayEngineSide(Color side, std::optional<bool> ponder) override;
  void RequestEngineMove(Move last) override;
  void StopEngine() override;
  void RequestEngineStop() override;
  void RequestEngineStopForAction(DeferredAction action) override;

  // Play.
  bool AddMoveToGame(Move m);
  // The main line's end changed: the result of the game that ended there is gone.
  void ForgetResult();
  void AfterMoveUpdate(Move m);
  bool EndWhenNoLegalMove();
  void EndGameWithoutLegalMove();
  void OnGameOver();
  // The draw rule: a draw without an engine move after it.
  void OnDrawByRule();
  // The person may move side's pieces: the engine plays the other side, or only analyses,
  // and is not thinking about its own move.
  bool PersonMayMove(Color side) const;
  // Drops the person's pick of a piece of the side to move; a last move's marks stay.
  void DropPick();
  // Whether a move of source may enter the game now: the person's on its own turn and outside
  // connection mode (refused with a box there), the connector's on the peer's turn.
  bool MayPlay(MoveSource source);
  void Browse(int n);
  void AfterBrowse();
  bool BrowseAllowed();
  void ShowNodeMarks();
  // The title names the shown move; without one, the title the game came with.
  void ShowNodeTitle();
  void SetGameTitle(WindowTitle title);
  void ClearEngineText();
  // The engine no longer searches for this game: its arrows go.
  void ClearArrows();
  void PlayMoveSound();
  // The opening of the main line; unless force, only within the first 40 plies. A line the
  // classifier does not know keeps the names shown.
  void ClassifyOpening(bool force);
  void ShowMessage(std::u16string_view section, std::u16string_view key);

  // Deferred actions.
  // Loads a game file once the engine has stopped.
  void OpenFile(const std::filesystem::path& path);
  void ResetForNewGame();
  void RefreshAfterPositionLoad();
  // Saves the game under path; reports a failure when asked and returns false.
  bool SaveGameTo(const std::filesystem::path& path, bool reportFailure);
  // False, with a box, for a game opened that would be too large to save.
  bool TakesGameThatSaves(const CGameChess& game);

  // Engine output.
  void ReportIllegalEngineMove();
  // The engine works for this game: it searches for it and the game goes on. Only such a
  // search draws arrows.
  bool EngineWorksForGame() const;

  CVqUIDoc& doc_;
  CEngineSession& engine_;
  IGameHost* host_ = nullptr;
  CConnectionMode* connection_ = nullptr;
  CArenaMode* arena_ = nullptr;

  FrameMode mode_ = FrameMode::Normal;
  bool gameOver_ = false;
  BoardMarks marks_;
  BoardOrientation orientation_ = BoardOrientation::RedBottom;
  BoardArrows arrows_ = NO_ARROWS;
  SessionClocks clocks_;
  CEngineOutput output_;
  std::u16string engineProgress_;  // what the engine's last output said of the search that runs
  WindowTitle title_;
  WindowTitle gameTitle_;
  OpeningName opening_;

  bool autosaveFailureReported_ = false;

  int stepDepth_ = 0;
  ChangeSet pending_;
};
