#include "ai_action.h"

AiAction AiDecideAction(const AiGameState& game, int engineState, Move expectedReply) {
  const bool thinking = engineState == ENGINE_THINKING;
  const bool pondering = engineState == ENGINE_PONDERING;
  const bool idle = engineState == ENGINE_IDLE;

  if (game.stopRequest) return {AI_STOP, false};
  if (game.moveNowRequest) {
    if (thinking) return {AI_STOP, true};
    if (pondering) return {AI_STOP, game.analysis};
    return {};
  }
  if (game.analysis) {
    if (pondering && game.lastMove != MOVE_NONE) return {AI_STOP, false, AI_PONDER, false};
    if (idle && game.lastMove == MOVE_NONE) return {AI_PONDER, false};
    return {};
  }
  if (game.engineSide == NO_COLOR) {
    if (thinking || pondering) return {AI_STOP, false};
    return {};
  }
  if (game.search.sideToMove == game.engineSide) {
    if (idle) return {AI_GO, true};
    if (pondering && game.lastMove != expectedReply) return {AI_STOP, false, AI_GO, true};
    if (pondering) return {AI_PONDER_HIT, true};
  }
  if (game.ponder && game.search.sideToMove != game.engineSide) return {AI_PONDER, false};
  return {};
}
