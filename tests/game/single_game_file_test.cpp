#include "single_game_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_lines.h"
#include "result_codes.h"
#include "temp_program_dir.h"
#include "xml_game_file.h"

namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct NameCase {
  const char* source;  // a real file of the shared data
  const char* name;    // the name it is read under
  int result;
};

// The name picks the reader, in any letter case; a name no reader takes leaves the game alone.
TEST(SingleGameFile, TheNamesExtensionPicksTheReader) {
  const NameCase cases[] = {
      {"pgn/test.pgn", "game.PGN", 0},
      {"xqf/ucci_test1.xqf", "game.Xqf", 0},
      {"pgn/test.pgn", "game.txt", RC_UNKNOWN_FILE_KIND},
      {"pgn/test.pgn", "pgn", RC_UNKNOWN_FILE_KIND},
  };
  TempProgramDir dir;
  for (const NameCase& c : cases) {
    CGameChess game;
    game.LoadUcciLine(std::string(START_FEN) + " moves h2e2");
    EXPECT_EQ(LoadSingleGameFile(dir.Write(c.name, Bytes(SharedFile(c.source))), game), c.result) << c.name;
    if (c.result == 0)
      EXPECT_GT(GetMainLineLength(game.root), 1) << c.name;
    else
      EXPECT_EQ(GetMainLineLength(game.root), 1) << c.name;
  }
}

TEST(SingleGameFile, ReadsItsOwnXmlFilesUnderAnyCase) {
  TempProgramDir dir;
  CGameChess saved;
  saved.LoadUcciLine(std::string(START_FEN) + " moves h2e2 h9g7");
  ASSERT_EQ(SaveXmlGame(saved, dir.Path() / "game.XML"), 0);
  CGameChess loaded;
  ASSERT_EQ(LoadSingleGameFile(dir.Path() / "game.XML", loaded), 0);
  EXPECT_EQ(GetMainLineLength(loaded.root), 2);
}

}  // namespace
