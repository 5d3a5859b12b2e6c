// The program's own game file: header, start position, root comment and the move tree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game_chess.h"

// 0 saved; -10000 the root has no FEN; -1000 the built document does not parse (nothing is
// written); -13 the file cannot be written.
int SaveXmlGame(const CGameChess& game, const std::filesystem::path& path);
// Reads into a scratch record and replaces the game only when the whole file reads: 0 read;
// -70 empty path or empty FEN; -10 the file cannot be loaded or parsed; -700 no game
// element; -1000 any other fault.
int LoadXmlGame(CGameChess& game, const std::filesystem::path& path);

// The document as text, before TinyXML checks it.
int GameToXmlText(const CGameChess& game, std::string& text);
// Comments lose their angle brackets on the way in and out of the file.
std::string StripAngleBrackets(std::string_view text);
