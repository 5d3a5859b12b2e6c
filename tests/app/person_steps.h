// How the window tests enter the person's moves: through the board's clicks, as a person does.
#pragma once

#include "game_controller.h"

// A click on the piece, then one on its target.
inline void PlayAsPerson(CGameController& controller, Move m) {
  controller.OnBoardClick(FromSquare(m));
  controller.OnBoardClick(ToSquare(m));
}
