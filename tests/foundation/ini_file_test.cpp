/*
 * Reads sections of one language file stored three ways (UTF-16LE with a byte-order mark, UTF-8
 * with its mark, and GBK without a mark and with LF line ends) and expects the same char16_t
 * entries from each. Further tests cover a missing, unnamed or empty file, a file that changes
 * after the reader is made, and a size bound past which the file reads as empty.
 */
#include "ini_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "temp_program_dir.h"

namespace {

using Entries = std::map<std::u16string, std::u16string>;

// One language file in three encodings: the same lines, different bytes.
constexpr char16_t kLines[] =
    u"; texts of the main frame\r\n"
    u"[App]\r\n"
    u"startai_fail=引\r\n"
    u"[ Mainframe ]\r\n"
    u"  app_title1 = 象棋  \r\n"
    u"; a comment\r\n"
    u"\r\n"
    u"stop_first=先停止\r\n"
    u"stop_first=second wins not\r\n"
    u"a line without equals\r\n"
    u"empty=\r\n"
    u"[mainframe]\r\n"
    u"late=ignored\r\n";

// Writes the FF FE mark, then each code unit low byte first: a unit 0x1234 becomes the bytes 34
// 12.
std::string Utf16LeFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t u : text) {
    bytes += char(u & 0xFF);
    bytes += char(u >> 8);
  }
  return bytes;
}

// What "[ Mainframe ]" yields: the section name matches without regard to case or the spaces
// inside the brackets; keys and values lose their outer spaces; the first of two equal keys is
// kept; a line without '=' goes under an empty key; comments and blank lines add nothing; the
// later "[mainframe]" adds nothing either.
const Entries kMainframe = {
    {u"app_title1", u"象棋"},
    {u"stop_first", u"先停止"},
    {u"", u"a line without equals"},
    {u"empty", u""},
};

}  // namespace

class IniFile : public ::testing::TestWithParam<std::string> {
 protected:
  TempProgramDir dir_;
};

TEST_P(IniFile, ReadsOneSection) {
  CIniFile ini(dir_.Write("lang_gb.ini", GetParam()));
  Entries entries;
  // Asked for as "MAINFRAME", the section is still found.
  ini.ReadSection(u"MAINFRAME", entries);
  EXPECT_EQ(entries, kMainframe);

  // The map already holds "startai_fail", so the value read from the file does not replace it.
  Entries app = {{u"startai_fail", u"kept"}};
  ini.ReadSection(u"app", app);
  EXPECT_EQ(app, (Entries{{u"startai_fail", u"kept"}}));  // an entry already there wins

  Entries none;
  ini.ReadSection(u"Missing", none);
  EXPECT_TRUE(none.empty());
}

// Each parameter is the whole content of the file; all three encode the same lines.
INSTANTIATE_TEST_SUITE_P(
    Encodings, IniFile,
    ::testing::Values(Utf16LeFile(kLines),
                      // UTF-8 with its byte-order mark
                      "\xEF\xBB\xBF; texts of the main frame\r\n[App]\r\nstartai_fail=\xE5\xBC\x95\r\n"
                      "[ Mainframe ]\r\n  app_title1 = \xE8\xB1\xA1\xE6\xA3\x8B  \r\n; a comment\r\n\r\n"
                      "stop_first=\xE5\x85\x88\xE5\x81\x9C\xE6\xAD\xA2\r\nstop_first=second wins not\r\n"
                      "a line without equals\r\nempty=\r\n[mainframe]\r\nlate=ignored\r\n",
                      // GBK without a mark, LF line ends
                      "; texts of the main frame\n[App]\nstartai_fail=\xD2\xFD\n"
                      "[ Mainframe ]\n  app_title1 = \xCF\xF3\xC6\xE5  \n; a comment\n\n"
                      "stop_first=\xCF\xC8\xCD\xA3\xD6\xB9\nstop_first=second wins not\n"
                      "a line without equals\nempty=\n[mainframe]\nlate=ignored\n"));

TEST(IniFileMissing, NothingToRead) {
  TempProgramDir dir;
  Entries entries;
  // A missing file, an empty path and an empty file all read as no entries and raise nothing.
  CIniFile(dir.Path() / "missing.ini").ReadSection(u"App", entries);
  CIniFile("").ReadSection(u"App", entries);
  CIniFile(dir.Write("empty.ini", "")).ReadSection(u"App", entries);
  EXPECT_TRUE(entries.empty());
}

TEST(IniFileOnce, ReadsTheFileWhenMadeAndNeverAgain) {
  TempProgramDir dir;
  // The file is rewritten right after the reader is made, yet both sections come from the first
  // content, so the whole file is taken in once, when the reader is made.
  const CIniFile ini(dir.Write("lang_gb.ini", "[App]\nkey=first\n[View]\nkey=view\n"));
  dir.Write("lang_gb.ini", "[App]\nkey=second\n");
  Entries app, view;
  ini.ReadSection(u"App", app);
  ini.ReadSection(u"View", view);
  EXPECT_EQ(app, (Entries{{u"key", u"first"}}));
  EXPECT_EQ(view, (Entries{{u"key", u"view"}}));
}

// A file larger than the reader's bound is not read at all, however large: a sparse file of
// a terabyte reads as fast as an empty one. One at the bound is read.
TEST(IniFileBound, AFileBeyondTheBoundReadsAsEmpty) {
  TempProgramDir dir;
  const std::string text = "[App]\nkey=value\n";
  const auto path = dir.Write("layout.ini", text);
  Entries entries;
  // A bound equal to the file's size still reads it; one byte less makes it read as nothing.
  CIniFile(path, text.size()).ReadSection(u"App", entries);
  EXPECT_EQ(entries, (Entries{{u"key", u"value"}}));
  entries.clear();
  CIniFile(path, text.size() - 1).ReadSection(u"App", entries);
  EXPECT_TRUE(entries.empty());
  // Resizing to 2^40 bytes makes a sparse file, so the test needs no terabyte of disk.
  std::filesystem::resize_file(path, std::uintmax_t{1} << 40);
  CIniFile(path, 1 << 16).ReadSection(u"App", entries);
  EXPECT_TRUE(entries.empty());
}
