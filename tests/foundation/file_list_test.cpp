/*
 * Checks that listing and stepping through a folder's files by extension match the extension
 * without regard to case, order the names without regard to case and skip folders; the fixture
 * fills a fresh temporary folder before each test.
 */
#include "file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_program_dir.h"

class FileList : public ::testing::Test {
 protected:
  void SetUp() override {
    // Four names end in ".exe" in some case; "exe" has no dot, "f.exe.bak" ends otherwise, and
    // "sub.exe" is a folder, so none of these three may count.
    for (const char* name : {"b.EXE", "a.exe", "C.exe", "d.txt", "E.Exe", "exe", "f.exe.bak"}) dir_.Write(name, "x");
    std::filesystem::create_directory(dir_.Path() / "sub.exe");
  }
  TempProgramDir dir_;
};

TEST_F(FileList, ListsMatchesSortedWithoutRegardToCase) {
  // The list starts with "kept" to show that matches are appended after it; a missing folder adds
  // nothing and returns 0.
  std::vector<std::filesystem::path> list = {"kept"};
  EXPECT_EQ(ListFilesByExtension(dir_.Path(), ".exe", list), 4);
  std::vector<std::filesystem::path> expected = {"kept"};
  for (const char* name : {"a.exe", "b.EXE", "C.exe", "E.Exe"}) expected.push_back(dir_.Path() / name);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(ListFilesByExtension(dir_.Path() / "missing", ".exe", list), 0);
  EXPECT_EQ(list.size(), 5u);
}

TEST_F(FileList, NextFileByExtension) {
  struct Case {
    const char* current;
    const char* next;
  } cases[] = {{"", "a.exe"}, {"A.EXE", "b.EXE"}, {"c.exe", "E.Exe"}, {"E.Exe", ""}, {"zzz.exe", ""}};
  for (const auto& c : cases) EXPECT_EQ(NextFileByExtension(dir_.Path(), ".exe", c.current), c.next) << c.current;
  EXPECT_EQ(NextFileByExtension(dir_.Path() / "missing", ".exe", ""), "");
}
