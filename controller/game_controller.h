// The game session without a window: it plays the game. The person's clicks and commands, the
// engine's moves and the book's, and the connector's moves become moves of the game, browsing,
// take-backs, the end of the game, loaded and saved games, and what the window shows of them
// (marks, arrows, clocks, the engine's text, the opening, the title). The engine is reached
// through the engine session beside it; the modes change the game through the steps here.
// Every public step ends by handing the window one ChangeSet through IGameHost::Refresh; the
// game and the document are read-only from outside.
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
#include "session_clocks.h"
#include "setup_manager.h"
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

// Who made a move. The person's and the connector's moves are answered by the engine; the
// engine's and the book's moves, made for the engine, go to the connector.
enum class MoveSource { Person, Connector, Engine, Book };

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

class CGameController : private IEngineEvents {
 public:
  CGameController(CVqUIDoc& doc, CEngineSession& engine);
  ~CGameController() override;
  CGameController(const CGameController&) = delete;
  CGameController& operator=(const CGameController&) = delete;

  // The window that shows this session; null while there is none.
  void SetHost(IGameHost* host);
  void AttachModes(CConnectionMode* connection, CArenaMode* arena);

  // --- What the person does on the board and in the lists.
  // A click inside the board on square (SQ_NONE between the points): the draw rule, a pick or
  // a move.
  void OnBoardClick(Square square);
  // A double click on the board: on an empty square the next piece set, off the board the
  // next background picture.
  void OnBoardDoubleClick(Square square, bool onBoard);
  // A move chosen in the move pane: played when the board would take it.
  void OnPlayMoveMessage(Move m);
  // A row of the move list: the position of that row is shown.
  void ChooseMoveLine(int row);
  // A row of the variation list: that child of the shown node's parent becomes the main line
  // and is shown.
  void ChooseVariation(int row);
  // The comment the person typed goes to the shown move.
  void StoreComment();

  // --- Play.
  // The one way a move enters the game, whoever made it.
  void PlayMove(Move m, MoveSource source);
  // The engine, or the book for it, answers when it is to move; last is the move just made.
  void RequestEngineMove(Move last);
  // The game ends with result, the engine stops (the connector's end of a game).
  void EndGame(GameResult result);
  void OnResign();
  void OnThinkSide(Color side);
  void OnTogglePonder();
  void OnMoveNow();
  void OnTakeBack();
  void OnAnalyze();
  void Browse(BrowseStep step);
  bool CanBrowse(BrowseStep step) const;
  void OnRotate(BoardOrientation by);
  // The engine plays side, analyses nothing and, when ponder is given, thinks on the
  // opponent's time or not; the engine thread is not woken.
  void PlayEngineSide(Color side, std::optional<bool> ponder);
  // The engine plays no side any more and stops what it does.
  void StopEngine();
  // The toolbar's choice of engine.
  EngineSwitch SwitchEngine(const std::string& name);
  // The one-second tick: true when the minutes of the side to move changed.
  bool ClockTick();

  // --- Refusals; each shows its box and answers true when the command must not run.
  bool RefuseInConnMode();
  bool RefuseWhileThinking();

  // --- Game files, positions and deferred actions.
  // The document's first game, once the window is there.
  void OnNewDocument();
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
  // The header dialog's header, or the arena's players, replace the header.
  void SetHeader(CGameHeader header);
  void RequestEngineStop();
  void RequestEngineStopForAction(DeferredAction action);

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
  FrameMode Mode() const { return mode_; }
  void SetMode(FrameMode mode);
  const CommandEnableFlags& EnableFlags() const { return enableFlags_; }
  // The arena switches the flagged commands off for its whole run, and on again at its end.
  void LockCommands(bool locked);
  // A new title says nothing after the base title; a status keeps the title's name.
  void SetTitle(WindowTitle title);
  void SetTitleStatus(std::u16string status);
  // A game that ends without the game-over step (the arena's next game follows at once): it
  // takes no more moves.
  void MarkGameOver();

  // --- State the window shows.
  const CVqUIDoc& Doc() const { return doc_; }
  const CGameChess& Game() const { return doc_.Game(); }
  const CEngineSession& Engine() const { return engine_; }
  bool IsGameOver() const { return gameOver_; }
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
  const OpeningName& Opening() const { return opening_; }
  // The move-list row of the shown node.
  int MoveLineOfCurrentNode() const;

  // A box with the program's caption.
  void ShowMessage(const std::u16string& text);
  // Runs task as a step after ms, on the window's thread.
  void RunLater(int ms, std::function<void()> task);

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
  void OnEngineMove(Move move) override;
  void OnEngineStopped(bool pauseEnded) override;
  void OnEngineExited(bool firstTime) override;

  // Play.
  bool AddMoveToGame(Move m);
  void AfterMoveUpdate(Move m);
  bool EndWhenNoLegalMove();
  void EndGameWithoutLegalMove();
  void OnGameOver();
  // The draw rule: a draw without an engine move after it.
  void OnDrawByRule();
  // The person may move side's pieces: the engine plays the other side, or only analyses,
  // and is not thinking about its own move.
  bool PersonMayMove(Color side) const;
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
  void ResetForNewGame();
  void RefreshAfterPositionLoad();
  // Saves the game under path; reports a failure when asked and returns false.
  bool SaveGameTo(const std::filesystem::path& path, bool reportFailure);

  // Engine output.
  void ReportIllegalEngineMove();
  // The engine works for this game: it searches and the game goes on.
  bool EngineWorksForGame() const;

  CVqUIDoc& doc_;
  CEngineSession& engine_;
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
  WindowTitle gameTitle_;
  OpeningName opening_;

  DeferredAction deferredAction_;
  bool resetPending_ = false;  // a stop asked for the reset that its idle message brings
  bool autosaveFailureReported_ = false;

  int stepDepth_ = 0;
  ChangeSet pending_;
};
