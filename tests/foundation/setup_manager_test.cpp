/*
 * Tests CSetupManagerEx: the defaults a fresh instance holds, that Reset restores them while arena
 * and aifight values stay, how arena records turn into colon- and comma-separated text and back,
 * and the global pointer that SetSetupManager and GetSetupManager share, which the last test
 * clears again.
 */
#include "setup_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "log_font.h"

namespace {
using Counts = std::array<int, 3>;
using Record = std::array<Counts, ARENA_LEVELS>;

// Fills a LOGFONTW through InitDefaultLogFont, the value that a fresh or reset CSetupManagerEx is
// expected to hold as ui.logfont.
LOGFONTW DefaultFont() {
  LOGFONTW font;
  InitDefaultLogFont(font);
  return font;
}
}  // namespace

TEST(SetupManager, Defaults) {
  CSetupManagerEx s;
  EXPECT_EQ(s.vm, 0);
  EXPECT_FALSE(s.ui.alwaystop);
  EXPECT_TRUE(s.ui.showml && s.ui.showtime && s.ui.showarrow && s.ui.showdot);
  EXPECT_EQ(s.ui.windowsize, 1);
  EXPECT_EQ(s.ui.boardsize, 2);
  EXPECT_EQ(s.ui.colorfont, 0u);
  EXPECT_EQ(s.ui.piece, "default.bmp");
  EXPECT_EQ(s.ui.boardbk, "default.png");
  EXPECT_EQ(s.ui.viewbk, "default.png");
  EXPECT_EQ(s.ui.langini, "lang_gb.ini");
  EXPECT_EQ(s.ui.logfont, DefaultFont());
  EXPECT_EQ(s.engine.threads, 2);
  EXPECT_EQ(s.engine.hashsize, 256);
  EXPECT_EQ(s.engine.name, "vqchess");
  EXPECT_EQ(s.timelimit.mode, TIME_PER_MOVE);
  EXPECT_EQ(s.timelimit.td.sec, 15);
  EXPECT_EQ(s.timelimit.td.depth, 22);
  EXPECT_EQ(s.timelimit.ps.minu, 10);
  EXPECT_EQ(s.timelimit.ps.plusec, 3);
  EXPECT_TRUE(s.openbook.use);
  EXPECT_EQ(s.openbook.leave, 5);
  EXPECT_EQ(s.openbook.name, "vqchess.obk");
  EXPECT_TRUE(s.var.judgedraw && s.var.soundmv && s.var.soundcap && s.var.soundchk && s.var.gbmove);
  EXPECT_FALSE(s.var.uccilog || s.var.autosave);
  EXPECT_EQ(s.arena.nickname, "");
  EXPECT_TRUE(s.arena.gender);
  EXPECT_EQ(s.arena.grade, 0);
  EXPECT_EQ(s.arena.color, RED);
  EXPECT_EQ(s.arena.record, Record{});
  EXPECT_EQ(s.aifight.engineName, (std::array<std::string, 2>{"vqchess", "eleeye"}));
  EXPECT_EQ(s.aifight.enginePath, (std::array<std::string, 2>{"vqchess.exe", "eleeye.exe"}));
  EXPECT_EQ(s.aifight.sec, 15);
  EXPECT_EQ(s.aifight.depth, 22);
  EXPECT_EQ(s.aifight.threads, 1);
  EXPECT_EQ(s.aifight.hashsize, 256);
  EXPECT_EQ(s.aifight.round, 1);
  EXPECT_EQ(s.aifight.fen, "fen.txt");
}

TEST(SetupManager, ResetKeepsArenaAndMatch) {
  CSetupManagerEx s;
  s.vm = 7;
  s.ui.showml = false;
  s.ui.piece = "other.bmp";
  LOGFONTW font;
  font.lfHeight = -20;
  s.SetLogFont(font);
  EXPECT_EQ(s.ui.logfont, font);
  s.SetEngineName("eleeye");
  s.timelimit.mode = TIME_PER_GAME;
  s.openbook.leave = 40;
  s.var.uccilog = true;
  s.arena.grade = 4;
  s.arena.record[0] = {3, 2, 1};
  s.aifight.round = 9;

  // Reset brings vm, ui, engine, timelimit, openbook and var back to their defaults, including the
  // font set through SetLogFont, while arena and aifight keep the values set above.
  s.Reset();
  EXPECT_EQ(s.vm, 0);
  EXPECT_TRUE(s.ui.showml);
  EXPECT_EQ(s.ui.piece, "default.bmp");
  EXPECT_EQ(s.ui.logfont, DefaultFont());
  EXPECT_EQ(s.engine.name, "vqchess");
  EXPECT_EQ(s.timelimit.mode, TIME_PER_MOVE);
  EXPECT_EQ(s.openbook.leave, 5);
  EXPECT_FALSE(s.var.uccilog);
  EXPECT_EQ(s.arena.grade, 4);
  EXPECT_EQ(s.arena.record[0], (Counts{3, 2, 1}));
  EXPECT_EQ(s.aifight.round, 9);
}

TEST(SetupManager, ArenaRecordText) {
  CSetupManagerEx s;
  // There are ten levels, each written as three comma-separated counts, with the levels joined by
  // colons; a fresh record is all zeros.
  EXPECT_EQ(s.FormatArenaRecord(), "0,0,0:0,0,0:0,0,0:0,0,0:0,0,0:0,0,0:0,0,0:0,0,0:0,0,0:0,0,0");

  // Every level starts at 9, 9, 9; each case lists the levels that change.
  struct Case {
    const char* text;
    std::vector<std::pair<int, Counts>> changed;
  } cases[] = {
      // The first group has only two numbers, the second starts with a non-number.
      {"7,8:x,2,5", {{0, {0, 0, 0}}, {1, {0, 2, 5}}}},
      {"", {}},
      {"::1,,2,3,4:-5,6,7", {{0, {1, 2, 3}}, {1, {0, 6, 7}}}},
      {"1,1,1:2,2,2:3,3,3:4,4,4:5,5,5:6,6,6:7,7,7:8,8,8:2,2,2:10,10,10:11,11,11",
       {{0, {1, 1, 1}},
        {1, {2, 2, 2}},
        {2, {3, 3, 3}},
        {3, {4, 4, 4}},
        {4, {5, 5, 5}},
        {5, {6, 6, 6}},
        {6, {7, 7, 7}},
        {7, {8, 8, 8}},
        {8, {2, 2, 2}},
        {9, {10, 10, 10}}}},
  };
  // The record is refilled with 9s before each parse, so the expectations show which levels a
  // parse writes: empty text writes none, empty groups and fields are skipped, a group of fewer
  // than three numbers writes zeros, a fourth number and an eleventh group are ignored, and "x"
  // and "-5" read as 0.
  for (const auto& c : cases) {
    Record expected;
    expected.fill({9, 9, 9});
    for (const auto& [level, counts] : c.changed) expected[level] = counts;
    s.arena.record.fill({9, 9, 9});
    s.ParseArenaRecord(c.text);
    EXPECT_EQ(s.arena.record, expected) << c.text;
  }
  // Counts of several digits at the last level check that formatting and parsing round-trip beyond
  // single digits.
  s.arena.record[9] = {12, 0, 345};
  std::string text = s.FormatArenaRecord();
  CSetupManagerEx other;
  other.ParseArenaRecord(text);
  EXPECT_EQ(other.arena.record, s.arena.record);
}

// The pointer goes back to nullptr at the end, so no later code sees an instance that has gone out
// of scope.
TEST(SetupManager, GlobalPointer) {
  CSetupManagerEx s;
  SetSetupManager(&s);
  EXPECT_EQ(GetSetupManager(), &s);
  SetSetupManager(nullptr);
  EXPECT_EQ(GetSetupManager(), nullptr);
}
