// How the window tests enter the person's moves: through the board's clicks, as a person does.
#pragma once

#include <initializer_list>

#include "game_controller.h"
#include "notation.h"

// A click on the piece, then one on its target.
inline void PlayAsPerson(CGameController& controller, Move m) {
  controller.OnBoardClick(FromSquare(m));
  controller.OnBoardClick(ToSquare(m));
}

// Moves in ICCS, one after another.
inline void PlayAsPerson(CGameController& controller, std::initializer_list<const char*> moves) {
  for (const char* move : moves) PlayAsPerson(controller, MoveFromIccs(move));
}
