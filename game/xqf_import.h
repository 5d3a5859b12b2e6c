// Importing an XQF file into a game record.
#pragma once

#include <filesystem>
#include <string>

#include "game_chess.h"
#include "result_codes.h"
#include "xqf_file.h"

// 0 imported; RC_FILE_NOT_READ the file cannot be opened, its header is refused or it holds
// more move records than a game may have nodes; RC_BAD_ELEMENT the start position is invalid. The game is
// replaced only on success.
int LoadXqfGame(const std::filesystem::path& path, CGameChess& game);

// The header texts (GBK) into the game's header.
void ImportXqfHeader(const XqfGameRecord& record, CGameChess& game);
// The start position, the root comment and the move tree; 0 or RC_BAD_ELEMENT.
int ImportXqfMoves(const XqfGameRecord& record, CGameChess& game);
// The start position; black moves first when the first move's piece is black.
std::string XqfBoardToFen(const XqfGameRecord& record);
