/*
 * Checks splitting a path into folder and name at its last '/' or '\\', splitting a name into base
 * and extension at its last dot, and telling names that would reach outside a folder, for both
 * std::string and std::u16string.
 */
#include "path_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(PathText, SplitPath) {
  struct Case {
    const char* path;
    bool split;
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\x\\vqchess.exe", true, "C:\\x", "vqchess.exe"},
      {"/home/u/games/a.xml", true, "/home/u/games", "a.xml"},
      {"a/b\\c", true, "a/b", "c"},  // the later separator counts
      {"a\\b/c", true, "a\\b", "c"},
      {"dir/", true, "dir", ""},
      {"game.pgn", false, "game.pgn", "old"},
      {"", false, "old", "old"},
  };
  for (const auto& c : cases) {
    // Both outputs start as "old" so each case shows which of them a call sets: "game.pgn" has no
    // separator and returns false, yet its folder becomes the whole text while its name stays; an
    // empty path sets neither.
    std::string folder = "old", name = "old";
    EXPECT_EQ(SplitPath(c.path, folder, name), c.split) << c.path;
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
  std::u16string folder, name;
  EXPECT_TRUE(SplitPath(u"棋谱\\对局.xqf", folder, name));
  EXPECT_EQ(folder, u"棋谱");
  EXPECT_EQ(name, u"对局.xqf");
}

TEST(PathText, Extensions) {
  struct Case {
    const char* name;
    bool split;
    const char* base;
    const char* extension;
  } cases[] = {
      {"vqchess.exe", true, "vqchess", ".exe"},
      {"a.b.obk", true, "a.b", ".obk"},
      {".hidden", true, "", ".hidden"},
      {"eleeye", false, "old", ""},
      {"", false, "old", "old"},
  };
  for (const auto& c : cases) {
    // ".hidden" is all extension with an empty base; "eleeye" returns false, clears the extension
    // and keeps the base; an empty name changes neither, and GetExtension is checked only on names
    // that are not empty.
    std::string base = "old", extension = "old";
    EXPECT_EQ(SplitExtension(c.name, base, extension), c.split) << c.name;
    EXPECT_EQ(base, c.base) << c.name;
    EXPECT_EQ(extension, c.extension) << c.name;
    if (*c.name) {
      EXPECT_EQ(GetExtension(c.name), c.extension) << c.name;
    }
  }
  std::u16string base, extension;
  EXPECT_TRUE(SplitExtension(u"对局.XQF", base, extension));
  EXPECT_EQ(base, u"对局");
  EXPECT_EQ(extension, u".XQF");
  EXPECT_EQ(GetExtension(u"无扩展名"), u"");
}

TEST(PathText, PathPartsThatWouldLeaveAFolder) {
  const struct {
    const char* name;
    bool leaves;
  } cases[] = {{"fen.txt", false}, {"..fen", false}, {"", false},   {".", true},
               {"..", true},       {"a/b", true},    {"a\\b", true}, {"/etc/passwd", true}};
  // "." and ".." exactly, or any separator, count as leaving; "..fen" is a plain name, and the
  // empty name does not leave.
  for (const auto& c : cases) EXPECT_EQ(HasPathParts(c.name), c.leaves) << c.name;
}
