// Reading a PGN game: the tags, then the main line in Chinese notation (GBK) with comments.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game_chess.h"
#include "result_codes.h"

// Reads the file's tags and main line into the game, which is replaced only on success.
// 0; RC_EMPTY_ARGUMENT or RC_FILE_NOT_READ when the file cannot be read; RC_NO_CONTENT when
// it holds neither a tag nor a move; else a negative code of the two steps below.
int LoadPgnGame(const std::filesystem::path& path, CGameChess& game);

// The tag lines at the start of the text. 0; RC_FILE_NOT_READ empty text; RC_NO_CONTENT no
// line; RC_BAD_ELEMENT a "FEN" tag holds an invalid position.
int PgnReadTags(std::string_view text, CGameChess& game);
// The moves after the tags, from the game's current position. 0 (also when there is nothing
// to read); RC_FILE_NOT_READ empty text; RC_BAD_ELEMENT a game comment before the first move
// is not closed.
int PgnReadMoves(std::string_view text, CGameChess& game);

// Applies one tag; false only for a "FEN" tag whose position is invalid.
bool PgnSetTag(std::string_view value, std::string_view name, CGameChess& game);
// Adds a token to the comment being collected; true when the token closes the comment,
// which is then complete and trimmed.
bool PgnCollectComment(std::string_view token, std::string& comment);

bool IsResultToken(std::string_view token);
// "12.": a decimal number above 0 followed by a dot.
bool IsMoveNumberToken(std::string_view token);
