// What the engine thread does on one wake, decided from the requests and the engine state.
#pragma once

#include <string>

#include "ai_thread_param.h"

enum class AiActionCode : int { Nothing = 0, Stop = 2, Go = 4, Ponder = 5, PonderHit = 6 };

// Each action says whether a best move that answers it is taken.
struct AiAction {
  AiActionCode firstCode = AiActionCode::Nothing;
  bool firstAccept = false;
  AiActionCode secondCode = AiActionCode::Nothing;
  bool secondAccept = false;

  bool operator==(const AiAction&) const = default;
};

// The search the engine runs, as the engine thread last sent it.
struct AiRunningSearch {
  bool analysis = false;   // an analysis, not a think or a ponder of the game
  std::string position;    // the shown position it was sent for, as the user side wrote it
  Move guess = MOVE_NONE;  // a ponder's guess at the opponent's reply, searched after position
};

// The engine's last answer to a search of the game. Its guess at the opponent's reply belongs
// to the one position that answer leads to.
struct AiGuess {
  std::string answered;  // the position the engine answered
  Move answer = MOVE_NONE;
  Move reply = MOVE_NONE;

  // The guess, when the shown position is the one the answer led to; MOVE_NONE otherwise.
  Move For(const AiSearchInput& shown) const {
    return !answered.empty() && shown.previous == answered && shown.played == answer ? reply : MOVE_NONE;
  }
};

// An engine that has exited is given nothing to do.
AiAction AiDecideAction(const AiGameState& game, EngineState engineState, const AiRunningSearch& running);
