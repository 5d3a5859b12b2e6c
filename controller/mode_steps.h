// What the arena and connection modes may do with the game session: the steps they take and
// what they read. The game controller implements it; the window sees none of these steps
// beyond those it needs itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "deferred_action.h"
#include "frame_mode.h"
#include "game_chess.h"
#include "window_title.h"

// Who made a move. The person's and the connector's moves are answered by the engine; the
// engine's and the book's moves, made for the engine, go to the connector.
enum class MoveSource { Person, Connector, Engine, Book };

class IModeSteps {
 public:
  virtual ~IModeSteps() = default;

  // --- What the modes read.
  virtual FrameMode Mode() const = 0;
  virtual const CGameChess& Game() const = 0;
  virtual bool IsGameOver() const = 0;

  // --- The mode and the window. While the arena runs, the commands it needs off are off.
  virtual void SetMode(FrameMode mode) = 0;
  // A new title says nothing after the base title; a status keeps the title's name.
  virtual void SetTitle(WindowTitle title) = 0;
  virtual void SetTitleStatus(std::u16string status) = 0;
  // A box with the program's caption.
  virtual void ShowMessage(const std::u16string& text) = 0;
  // Runs task as a step after ms, on the window's thread.
  virtual void RunLater(int ms, std::function<void()> task) = 0;

  // --- The game.
  // The one way a move enters the game; a move of a side that may not move now is dropped.
  virtual void PlayMove(Move m, MoveSource source) = 0;
  // The arena's players replace the header.
  virtual void SetHeader(CGameHeader header) = 0;
  // The game ends with result, the engine stops (the connector's end of a game).
  virtual void EndGame(GameResult result) = 0;
  // A game that ends without the game-over step (the arena's next game follows at once): it
  // takes no more moves.
  virtual void MarkGameOver() = 0;
  // "<fen> [moves <move> ...]" into scratch; false when it is refused, after saying why unless
  // sayWhy is false.
  virtual bool SetPositionFromText(const std::string& text, CGameChess& scratch, bool sayWhy) = 0;
  // The game is replaced, shown from the side that moves first.
  virtual void ReplaceGame(CGameChess&& game) = 0;

  // --- The engine.
  // It plays side, analyses nothing and, when ponder is given, thinks on the opponent's time
  // or not; the engine thread is not woken.
  virtual void PlayEngineSide(Color side, std::optional<bool> ponder) = 0;
  // The engine, or the book for it, answers when it is to move; last is the move just made.
  virtual void RequestEngineMove(Move last) = 0;
  // The engine plays no side any more and stops what it does.
  virtual void StopEngine() = 0;
  // The engine stops, and the game is reset once it has, then action runs.
  virtual void RequestEngineStop() = 0;
  virtual void RequestEngineStopForAction(DeferredAction action) = 0;
};
