#include "ai_action.h"

AiAction AiDecideAction(const AiGameState& game, EngineState engineState, Move expectedReply, bool analysing) {
  using enum AiActionCode;
  const bool thinking = engineState == EngineState::Thinking;
  const bool pondering = engineState == EngineState::Pondering;
  const bool idle = engineState == EngineState::Idle;

  if (engineState == EngineState::Exited) return {};
  if (game.stopRequest) return {Stop, false};
  if (game.moveNowRequest) {
    if (thinking) return {Stop, true};
    if (pondering) return {Stop, game.analysis};
    return {};
  }
  if (game.analysis) {
    // A search of the game, or of a position no longer shown, gives way to the analysis; its
    // answer is not played.
    if (thinking || (pondering && (game.lastMove != MOVE_NONE || !analysing))) return {Stop, false, Ponder, false};
    if (idle && game.lastMove == MOVE_NONE) return {Ponder, false};
    return {};
  }
  if (game.engineSide == NO_COLOR) {
    if (thinking || pondering) return {Stop, false};
    return {};
  }
  if (game.search.sideToMove == game.engineSide) {
    if (idle) return {Go, true};
    if (pondering && game.lastMove != expectedReply) return {Stop, false, Go, true};
    if (pondering) return {PonderHit, true};
  }
  if (game.ponder && game.search.sideToMove != game.engineSide) return {Ponder, false};
  return {};
}
