// Browsing and taking back moves on the shown game.
#pragma once

#include "game_chess.h"

// One step back and one forward along the main continuation: after the user picks another
// child of the previous node as main line, the board shows that child.
void GameReenterMainLine(CGameChess& game);
// Shortens the played line by up to n moves at `last`; always 0.
int GameTakeBackMoves(CGameChess& game, unsigned n);
