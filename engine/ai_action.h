// What the engine thread does on one wake, decided from the requests and the engine state.
#pragma once

#include "ai_thread_param.h"

enum AiActionCode : int { AI_NOTHING = 0, AI_STOP = 2, AI_GO = 4, AI_PONDER = 5, AI_PONDER_HIT = 6 };

// Each action says whether a best move that answers it is taken.
struct AiAction {
  int firstCode = AI_NOTHING;
  bool firstAccept = false;
  int secondCode = AI_NOTHING;
  bool secondAccept = false;

  bool operator==(const AiAction&) const = default;
};

AiAction AiDecideAction(const AiGameState& game, int engineState, Move expectedReply);
