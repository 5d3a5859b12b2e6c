#include "ai_action.h"

namespace {

// The opponent has played the reply the running ponder guessed, from the position it pondered.
bool IsPonderHit(const AiSearchInput& shown, const AiSearch& running) {
  return running.kind == SearchKind::Ponder && running.guess != MOVE_NONE && shown.played == running.guess &&
         shown.previous == running.position;
}

}  // namespace

AiAction AiDecideAction(const AiGameState& game, EngineState engineState, const AiSearch& running) {
  using enum AiActionCode;
  const bool analysing = running.kind == SearchKind::Analysis;
  const bool thinking = engineState == EngineState::Thinking;
  const bool pondering = engineState == EngineState::Pondering;
  const bool idle = engineState == EngineState::Idle;
  const bool samePosition = running.position == game.search.position;

  if (engineState == EngineState::Exited) return {};
  if (game.stopRequest) return {Stop, false};
  // F5 cuts short the engine's own think of the shown position, or the analysis of it, for its
  // answer. Any other search (one that several requests left behind in a single wake, or that
  // began while F5 waited) is left to the rows below, as is an engine with nothing to cut short.
  if (game.moveNowRequest && samePosition) {
    if (thinking && game.search.sideToMove == game.engineSide) return {Stop, true};
    if (pondering && game.analysis && analysing) return {Stop, true};
  }
  if (game.analysis) {
    // A search of the game, or of a position no longer shown, gives way to the analysis; its
    // answer is not played.
    if (thinking || (pondering && (game.lastMove != MOVE_NONE || !analysing || !samePosition)))
      return {Stop, false, Ponder, false};
    // A move made while a stop was under way finds the engine idle: the analysis goes on with it.
    if (idle) return {Ponder, false};
    return {};
  }
  if (game.engineSide == NO_COLOR) {
    if (thinking || pondering) return {Stop, false};
    return {};
  }
  if (game.search.sideToMove == game.engineSide) {
    if (idle) return {Go, true};
    if (thinking && !samePosition) return {Stop, false, Go, true};
    if (pondering && IsPonderHit(game.search, running)) return {PonderHit, true};
    if (pondering) return {Stop, false, Go, true};
  }
  if (game.ponder && game.search.sideToMove != game.engineSide) {
    // A second search on top of the one that runs would find an engine that has not stopped.
    if (idle) return {Ponder, false};
    if (pondering && !analysing && samePosition) return {};
    return {Stop, false, Ponder, false};
  }
  // A search the requests no longer ask for, left running when several requests shared one
  // wake: a think for the side the engine no longer plays, an analysis turned off, a ponder of
  // a position no longer shown. Its answer is not the game's. A ponder of the shown position
  // runs on after F4 turned pondering off.
  if (thinking && game.search.sideToMove != game.engineSide) return {Stop, false};
  if (pondering && (analysing || !samePosition)) return {Stop, false};
  return {};
}
