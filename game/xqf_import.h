// Importing an XQF file into a game record.
#pragma once

#include <filesystem>
#include <string>

#include "game_chess.h"
#include "xqf_file.h"

// 0 imported; -10 the file cannot be opened, its header is refused or it holds more move
// records than a game may have nodes; -1000 the start position is invalid. The game is
// replaced only on success.
int LoadXqfGame(const std::filesystem::path& path, CGameChess& game);

// The header texts (GBK) into the game's header.
void ImportXqfHeader(const XqfGameRecord& record, CGameChess& game);
// The start position, the root comment and the move tree; 0 or -1000.
int ImportXqfMoves(const XqfGameRecord& record, CGameChess& game);
// The start position; black moves first when the first move's piece is black.
std::string XqfBoardToFen(const XqfGameRecord& record);
