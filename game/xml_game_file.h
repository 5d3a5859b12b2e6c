// The program's own game file: header, start position, root comment and the move tree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game_chess.h"
#include "result_codes.h"

// 0 saved; RC_NO_CONTENT the root has no FEN; RC_BAD_ELEMENT the built document does not
// parse (nothing is written); RC_NOT_SAVED the file cannot be written, or would be larger
// than LoadXmlGame reads (the old file stays).
int SaveXmlGame(const CGameChess& game, const std::filesystem::path& path);
// Whether the game's file would be within what LoadXmlGame reads, so that SaveXmlGame would
// not refuse it for its size.
bool XmlGameFitsAFile(const CGameChess& game);
// Reads into a scratch record and replaces the game only when the whole file reads: 0 read;
// RC_EMPTY_ARGUMENT empty path or empty FEN; RC_FILE_NOT_READ the file cannot be loaded or
// parsed; RC_NO_ROOT_ELEMENT no game element; RC_BAD_ELEMENT any other fault.
int LoadXmlGame(CGameChess& game, const std::filesystem::path& path);

// The document as text, before TinyXML checks it.
int GameToXmlText(const CGameChess& game, std::string& text);
// Comments lose their angle brackets on the way in and out of the file.
std::string StripAngleBrackets(std::string_view text);
