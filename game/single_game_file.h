// The game files that hold one game, read by the reader their name's extension asks for.
#pragma once

#include <filesystem>

class CGameChess;

// Reads an ".xml", ".pgn" or ".xqf" file (any letter case) into game, which is replaced only
// when the whole file reads; RC_UNKNOWN_FILE_KIND for any other name.
int LoadSingleGameFile(const std::filesystem::path& path, CGameChess& game);
