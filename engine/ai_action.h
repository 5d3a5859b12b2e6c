// What the engine thread does on one wake, decided from the requests and the engine state.
#pragma once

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

// running is the last search sent, the one the state speaks of. An engine that has exited is
// given nothing to do.
AiAction AiDecideAction(const AiGameState& game, EngineState engineState, const AiSearch& running);
