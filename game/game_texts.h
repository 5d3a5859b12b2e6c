// Texts derived from a game: the engine's position, main lines, move legality and comments.
#pragma once

#include <string>

#include "game_chess.h"

// The FEN of the last capture at or before `current` (or of the root), then " moves " and
// each later move followed by a blank; engines need no history before a capture.
std::string GameGetUcciPosition(const CGameChess& game);
// The same for the position of node.
std::string NodeGetUcciPosition(const CMoveNode& node);
// The main line in letter codes for the opening classifier; empty unless the game starts
// from the standard position.
std::string GameGetMainLineForEcco(const CGameChess& game);
bool GameIsLegalMove(const CGameChess& game, Move m);

// The windows show and edit comments in GBK; the record keeps them in UTF-8.
std::string GameGetCommentGbk(const CGameChess& game);
void GameSetCommentFromGbk(CGameChess& game, const std::string& text);
void NodeSetCommentFromGbk(const std::string& text, CMoveNode& node);
