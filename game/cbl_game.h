// Importing one game record of a CBL library: header texts, start position, the move list
// with its variations, and one comment line per move.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game_chess.h"
#include "result_codes.h"

// Imports the record (its first four bytes give its length) into the game, which is
// replaced only on success. 0; RC_BAD_ELEMENT a malformed record, one with more moves than a
// game may have nodes, or an invalid start position; RC_NO_LEGAL_MOVE not one move of the
// game can be added.
int ImportCblGame(std::string_view record, CGameChess& game);

// 2 black wins, 3 draw, 4 no result, any other code red wins.
GameResult CblResultToGameResult(std::int32_t code);
// The start position from the 32 slot bytes: (file + 1) * 16 + (10 - rank), 0 for a piece
// that is not on the board.
std::string CblBoardToFen(std::string_view slots, bool redToMove);
