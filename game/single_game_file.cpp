/*
 * Chooses the reader by the file name's ending only, so "game.pgn.xml" goes to the XML reader;
 * each reader's return code is passed on unchanged.
 */
#include "single_game_file.h"

#include <string>

#include "pgn_reader.h"
#include "result_codes.h"
#include "text_case.h"
#include "xml_game_file.h"
#include "xqf_import.h"

int LoadSingleGameFile(const std::filesystem::path& path, CGameChess& game) {
  const std::string name = path.filename().string();
  if (EndsWithNoCase(name, ".xml")) return LoadXmlGame(game, path);
  if (EndsWithNoCase(name, ".pgn")) return LoadPgnGame(path, game);
  if (EndsWithNoCase(name, ".xqf")) return LoadXqfGame(path, game);
  return RC_UNKNOWN_FILE_KIND;
}
