// CBL libraries read on a machine short of memory: nothing is allocated for the size a
// header merely declares, and memory that cannot be had is a failure code, not a crash.
#include <gtest/gtest.h>

#include <string>

#include "allocation_limit.h"
#include "cbl_library.h"
#include "cbl_writer.h"
#include "game_builder.h"
#include "noise_bytes.h"
#include "temp_program_dir.h"

namespace {

constexpr std::size_t kLargestBlock = 256 * 1024;
constexpr std::int32_t kLargestDeclaredSize = 0x7FFFFFFF;

// One short game, and a library note that makes the body as large as the test needs.
CblLibraryFixture LibraryWithNote(std::string note) {
  CblGameFixture game;
  game.title = "game";
  game.moves = CblMainLine("h2e2 h9g7");
  CblLibraryFixture library;
  library.libraryNote = std::move(note);
  library.games = {game};
  return library;
}

}  // namespace

TEST(CblMemory, OnlyWhatTheStreamGivesIsHeld) {
  // The header declares the largest body read; the body is 32 KB that do not pack.
  const CblLibraryFixture library = LibraryWithNote(NoiseBytes(32 * 1024, 7));
  const std::string file = CblFile(library, true, static_cast<std::int32_t>(CBL_MAX_BODY_SIZE));
  TempProgramDir dir;
  const std::filesystem::path path = dir.Write("library.cbl", file);
  std::string body, kept;
  CGameChess game;
  CLibGameInfo info;
  {
    AllocationLimit limit(kLargestBlock);
    EXPECT_EQ(UnpackCblBody(true, file, kLargestDeclaredSize, body), 0);
    EXPECT_EQ(LoadCblGame(path, 0, game, info, kept), 0);
  }
  EXPECT_EQ(body, CblBody(library));
  EXPECT_EQ(game.header.event, "game");
  EXPECT_EQ(GetMainLineLength(game.root), 2);
}

// What follows the games a library claims is never read, so no memory is held for it: a
// header that claims every game it can, over tiny records that unpack to far more than the
// largest block to be had, still gives its one game. The stream is still unpacked to its
// end, so one cut short is refused as before.
TEST(CblMemory, WhatFollowsTheGamesIsNotHeld) {
  CblLibraryFixture library = LibraryWithNote("");
  library.gameCount = 0x7FFFFFFF;
  std::string record(4, '\0');
  record[0] = 4;  // a record of its own length alone
  for (std::size_t size = 0; size < 4 * kLargestBlock; size += record.size()) library.trailing += record;
  const std::string file = CblFile(library, true);
  TempProgramDir dir;
  const std::filesystem::path whole = dir.Write("library.cbl", file);
  const std::filesystem::path cut = dir.Write("cut.cbl", file.substr(0, file.size() - 10));
  CGameChess game;
  CLibGameInfo info;
  std::string kept;
  int read, readCut;
  {
    AllocationLimit limit(kLargestBlock);
    read = LoadCblGame(whole, 0, game, info, kept);
    CGameChess other;
    CLibGameInfo otherInfo;
    readCut = LoadCblGame(cut, 0, other, otherInfo, kept);
  }
  EXPECT_EQ(read, 0);
  EXPECT_EQ(info.gamesPresent, 1);
  EXPECT_EQ(game.header.event, "game");
  EXPECT_EQ(readCut, -1);
}

TEST(CblMemory, MemoryThatCannotBeHadIsAFailureCode) {
  // 1 MB of zeros: a few kilobytes packed, more than the largest block to be had unpacked.
  const CblLibraryFixture library = LibraryWithNote(std::string(1 << 20, '\0'));
  const std::string packed = CblFile(library, true);
  struct Case {
    std::string name;
    std::string file;
  } cases[] = {
      {"packed body", packed},
      {"plain file", CblFile(library, false)},
  };
  for (const Case& c : cases) {
    TempProgramDir dir;
    const std::filesystem::path path = dir.Write("library.cbl", c.file);
    CGameChess game;
    Play(game, game.root, "c3c4");
    CLibGameInfo info;
    std::string kept;
    int result;
    {
      AllocationLimit limit(kLargestBlock);
      result = LoadCblGame(path, 0, game, info, kept);
    }
    EXPECT_EQ(result, -220) << c.name;
    EXPECT_EQ(PathOf(*game.Current()), "c3c4") << c.name;
  }
  std::string body = "earlier";
  {
    AllocationLimit limit(kLargestBlock);
    EXPECT_EQ(UnpackCblBody(true, packed, kLargestDeclaredSize, body), -220);
  }
  EXPECT_TRUE(body.empty());
}
