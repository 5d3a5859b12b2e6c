#include "single_game_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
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

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(24);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// A ".pgn" file in which neither a tag nor a move is found holds no game: it is refused, and
// the game it was to replace stays.
TEST(SingleGameFile, APgnFileWithoutAGameIsRefused) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"random 4 KB", RandomBytes(4 << 10)},
      {"random 10 MB", RandomBytes(10 << 20)},
      {"words", "no game here\n1.5 litres\n"},
      {"a tag line without a value", "[Event \"\"]\n"},
  };
  TempProgramDir dir;
  for (const auto& c : cases) {
    CGameChess game;
    game.LoadUcciLine(std::string(START_FEN) + " moves h2e2");
    EXPECT_LT(LoadSingleGameFile(dir.Write("game.pgn", c.bytes), game), 0) << c.name;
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
