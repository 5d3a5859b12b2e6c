#include "single_game_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "cbl_library.h"
#include "cbl_records.h"
#include "game_lines.h"
#include "noise_bytes.h"
#include "pgn_reader.h"
#include "read_guard.h"
#include "result_codes.h"
#include "temp_program_dir.h"
#include "xml_game_file.h"
#include "xqf_import.h"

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

// A ".pgn" file in which neither a tag nor a move is found holds no game: it is refused, and
// the game it was to replace stays.
TEST(SingleGameFile, APgnFileWithoutAGameIsRefused) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"random 4 KB", NoiseBytes(4 << 10, 24)},
      {"random 10 MB", NoiseBytes(10 << 20, 24)},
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

// Whatever a game file's name claims, a FIFO, a folder or a device is refused at once and
// nothing of it is read: a FIFO without a writer would hold the reader for ever.
TEST(GameFileLoaders, TakeOnlyRegularFiles) {
  using Load = std::function<int(const std::filesystem::path&, CGameChess&)>;
  const auto cbl = [](const std::filesystem::path& path, CGameChess& game) {
    CLibGameInfo info;
    std::string record;
    return LoadCblGame(path, 0, game, info, record);
  };
  const auto cblRecords = [](const std::filesystem::path& path, CGameChess&) {
    CCblRecords records;
    return ReadCblRecords(path, records);
  };
  const struct {
    const char* name;
    const char* extension;
    Load load;
  } loaders[] = {
      {"LoadSingleGameFile", ".xml", LoadSingleGameFile},
      {"LoadSingleGameFile", ".pgn", LoadSingleGameFile},
      {"LoadSingleGameFile", ".xqf", LoadSingleGameFile},
      {"LoadXmlGame", ".xml", [](auto& path, auto& game) { return LoadXmlGame(game, path); }},
      {"LoadPgnGame", ".pgn", LoadPgnGame},
      {"LoadXqfGame", ".xqf", LoadXqfGame},
      {"LoadCblGame", ".cbl", cbl},
      {"ReadCblRecords", ".cbl", cblRecords},
  };
  TempProgramDir dir;
  for (const NonRegularFile& file : NonRegularFiles())
    for (const auto& loader : loaders) {
      const std::string label = std::string(loader.name) + " " + file.kind + loader.extension;
      const std::filesystem::path path = dir.Path() / (std::string(file.kind) + loader.extension);
      ASSERT_TRUE(file.make(path)) << label;
      CGameChess game;
      game.LoadUcciLine(std::string(START_FEN) + " moves h2e2");
      const std::optional<int> result = ReadWithoutWaiting(path, [&] { return loader.load(path, game); });
      ASSERT_TRUE(result.has_value()) << label << " waits on what it reads";
      EXPECT_LT(*result, 0) << label;
      EXPECT_EQ(GetMainLineLength(game.root), 1) << label;
      std::filesystem::remove(path);
    }
}

}  // namespace
