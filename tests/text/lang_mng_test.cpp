/*
 * Checks how CLangMng builds its text sections. Each section starts from BuiltinTextTable, and a
 * lang_gb.ini in the program folder, saved as UTF-16LE, UTF-8 or GBK, may replace or add keys in
 * sections the table already has. Each test writes the file into a TempProgramDir with FileBytes,
 * builds the manager on LangIniPath, then looks texts up through FindSection, GetText or the
 * global GetLangText. A missing, unreadable or directory-shaped file must leave exactly the
 * built-in texts.
 */
#include "lang_mng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "builtin_text_table.h"
#include "iconv_convert.h"
#include "program_dir.h"
#include "temp_program_dir.h"
#include "text_encoding.h"

namespace {

using namespace std::string_literals;

enum class Encoding { Utf16Le, Utf8, Gbk };

// Found by gtest through argument-dependent lookup, so PrintToStringParamName names the instances
// Utf16Le, Utf8 and Gbk instead of printing the enum's raw bytes.
void PrintTo(Encoding encoding, std::ostream* os) {
  *os << (encoding == Encoding::Utf16Le ? "Utf16Le" : encoding == Encoding::Utf8 ? "Utf8" : "Gbk");
}

// The bytes of a language file as an editor would save it in each encoding.
std::string FileBytes(Encoding encoding, std::u16string_view text) {
  switch (encoding) {
    case Encoding::Utf16Le:
      // The UTF-16LE byte order mark goes in front of the little-endian code units.
      return "\xFF\xFE" + Utf16LeBytes(text);
    case Encoding::Utf8: {
      std::string utf8;
      // The text is held as UTF-16, so it is converted from its UTF-16LE bytes rather than from
      // the string itself.
      ConvertCharset("UTF-16LE", "UTF-8", Utf16LeBytes(text), utf8);
      // The UTF-8 byte order mark goes before the converted bytes.
      return "\xEF\xBB\xBF" + utf8;
    }
    case Encoding::Gbk:
      // GBK files carry no mark; UnicodeLangFile leaves this encoding out because its text holds
      // characters GBK cannot store.
      return ToStdString(text);
  }
  // Reached only for a value outside the three enumerators, which gives an empty file.
  return {};
}

// The language file where the program looks for it.
std::filesystem::path LangIniPath() { return GetProgramDir() / "lang_gb.ini"; }

// ASSERT_NE returns from this helper only, so the remaining sections go unchecked but the calling
// test goes on; the SCOPED_TRACE at each call site tells which case failed.
void ExpectBuiltinTexts(const CLangMng& mng) {
  for (const auto& [name, section] : BuiltinTextTable()) {
    const TextSection* actual = mng.FindSection(name);
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(*actual, section);
  }
}

// Each line tests one rule. Keys are case-sensitive, and the lower-case [mainmenu] header still
// reaches Mainmenu. A value's fourth ||-part is dropped, and the unknown [Nowhere] section creates
// nothing.
constexpr std::u16string_view kOverrides =
    u"[Mainframe]\r\n"
    u"really_quit=Quit?\r\n"
    u"REALLY_QUIT=Shout\r\n"
    u"new_key=新的键\r\n"
    u"[mainmenu]\r\n"
    u"newgame=开局\tCtrl+N||Start a new game||more||dropped\r\n"
    u"exit=Quit\r\n"
    u"[Nowhere]\r\n"
    u"really_quit=ignored\r\n";

// Parameterized over the file's encoding. Each test writes into dir_ and reads the file back
// through GetProgramDir, so it relies on TempProgramDir being the program folder for as long as
// dir_ lives.
class LangFile : public testing::TestWithParam<Encoding> {
 protected:
  TempProgramDir dir_;
};

TEST_P(LangFile, OverridesReplaceAndAddKeys) {
  dir_.Write("lang_gb.ini", FileBytes(GetParam(), kOverrides));
  const CLangMng mng(LangIniPath());

  const TextSection* mainframe = mng.FindSection(u"Mainframe");
  ASSERT_NE(mainframe, nullptr);
  // The built-in keys and the two new ones of the file ("REALLY_QUIT" is a key of its own).
  EXPECT_EQ(mainframe->size(), BuiltinTextTable().at(u"Mainframe").size() + 2);
  // The tip and third part are empty: the file's value replaces the whole built-in entry, not only
  // its text.
  EXPECT_EQ(mainframe->at(u"really_quit"), (TextEntry{u"Quit?", u"", u""}));
  EXPECT_EQ(mng.GetText(u"Mainframe", u"REALLY_QUIT"), u"Shout");
  EXPECT_EQ(mng.GetText(u"Mainframe", u"new_key"), u"新的键");
  // A key the file does not name keeps its built-in text.
  EXPECT_EQ(mng.GetText(u"Mainframe", u"app_title1"), u"栖枫象棋");

  const TextSection* mainmenu = mng.FindSection(u"Mainmenu");
  ASSERT_NE(mainmenu, nullptr);
  // A fixed count, unlike the Mainframe check: the file replaces keys here but adds none.
  EXPECT_EQ(mainmenu->size(), 54u);
  // The fourth part "dropped" is discarded, and the tab before the shortcut stays inside the text.
  EXPECT_EQ(mainmenu->at(u"newgame"), (TextEntry{u"开局\tCtrl+N", u"Start a new game", u"more"}));
  EXPECT_EQ(mainmenu->at(u"exit"), (TextEntry{u"Quit", u"", u""}));  // the built-in tip goes too
  EXPECT_EQ(mainmenu->at(u"open"), BuiltinTextTable().at(u"Mainmenu").at(u"open"));

  // No [Nowhere] section exists in the built-in table, so the file's keys under it create no
  // section.
  EXPECT_EQ(mng.FindSection(u"Nowhere"), nullptr);
  for (const auto& [name, section] : BuiltinTextTable()) {
    if (name != u"Mainframe" && name != u"Mainmenu") {
      // Dereferenced without a null check, because every built-in section is expected to exist.
      EXPECT_EQ(*mng.FindSection(name), section);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, LangFile, testing::Values(Encoding::Utf16Le, Encoding::Utf8, Encoding::Gbk),
                         testing::PrintToStringParamName());

// Same fixture, instantiated only with the two Unicode encodings.
class UnicodeLangFile : public LangFile {};

TEST_P(UnicodeLangFile, KeepsCharactersOutsideGbk) {
  dir_.Write("lang_gb.ini", FileBytes(GetParam(), u"[DlgChart]\r\ntitle=曲线\U0001F600||한\r\n"));
  const CLangMng mng(LangIniPath());
  // The emoji is a surrogate pair in UTF-16, and it must come through whole in either file
  // encoding while the value is still split at "||".
  EXPECT_EQ(mng.FindSection(u"DlgChart")->at(u"title"), (TextEntry{u"曲线\U0001F600", u"한", u""}));
}

INSTANTIATE_TEST_SUITE_P(Encodings, UnicodeLangFile, testing::Values(Encoding::Utf16Le, Encoding::Utf8),
                         testing::PrintToStringParamName());

// The blocks run in order on one folder. The garbage file written third is removed before a
// directory takes its name.
TEST(LangMng, MissingOrUnreadableFileLeavesBuiltinTexts) {
  TempProgramDir dir;
  {
    SCOPED_TRACE("no file");
    ExpectBuiltinTexts(CLangMng(LangIniPath()));
  }
  {
    SCOPED_TRACE("no path");
    // An empty path names no file at all.
    ExpectBuiltinTexts(CLangMng(std::filesystem::path()));
  }
  {
    SCOPED_TRACE("garbage");
    // Arbitrary bytes, an embedded zero byte and an unclosed section header; the s suffix keeps
    // the bytes after the zero, which a plain char pointer would cut off.
    dir.Write("lang_gb.ini", "\x81\x7C\x00\xFF[Mainframe\n\x81=\xFE"s);
    ExpectBuiltinTexts(CLangMng(LangIniPath()));
  }
  {
    SCOPED_TRACE("a folder in its place");
    std::filesystem::remove(LangIniPath());
    // A directory in the file's place must be treated like a file that cannot be opened.
    std::filesystem::create_directory(LangIniPath());
    ExpectBuiltinTexts(CLangMng(LangIniPath()));
  }
}

// MergeSection must change nothing for a section the table lacks, for an empty map, or for a name
// that differs from a built-in section only in case.
TEST(LangMng, MergeSectionIgnoresUnknownSectionsAndEmptyMaps) {
  CLangMng mng{std::filesystem::path()};
  mng.MergeSection(u"Nowhere", {{u"key", u"value"}});
  mng.MergeSection(u"View", {});
  mng.MergeSection(u"view", {{u"canot_move", u"lower-case section"}});
  ExpectBuiltinTexts(mng);
}

class GlobalLangMng : public testing::Test {
 protected:
  // Clears the global pointer after each test, so later tests cannot reach a manager that has
  // already been destroyed.
  ~GlobalLangMng() override { SetGlobalLangMng(nullptr); }
};

TEST_F(GlobalLangMng, LooksUpTheGlobalManager) {
  // With no manager set, a lookup gives an empty string instead of failing.
  EXPECT_EQ(GetLangText(u"Mainframe", u"app_title1"), u"");

  TempProgramDir dir;
  dir.Write("lang_gb.ini", FileBytes(Encoding::Utf16Le, u"[View]\r\ngame_started=Start\r\n"));
  const CLangMng mng(LangIniPath());
  SetGlobalLangMng(&mng);

  struct Lookup {
    std::u16string_view section, key, text;
  };
  // Both section and key are matched case-sensitively here, and every miss gives an empty string,
  // including empty names.
  const Lookup lookups[] = {
      {u"Mainframe", u"app_title1", u"栖枫象棋"}, {u"Mainmenu", u"newgame", u"新棋局\tCtrl+N"},
      {u"View", u"game_started", u"Start"},       {u"Mainframe", u"APP_TITLE1", u""},
      {u"mainframe", u"app_title1", u""},         {u"Mainframe", u"no_such_key", u""},
      {u"Nowhere", u"app_title1", u""},           {u"", u"", u""},
  };
  for (const Lookup& lookup : lookups) {
    // The message names the section and key, because the string views are not printed by the
    // assertion itself.
    EXPECT_EQ(GetLangText(lookup.section, lookup.key), lookup.text)
        << std::string(lookup.section.begin(), lookup.section.end()) << " / "
        << std::string(lookup.key.begin(), lookup.key.end());
  }
}

}  // namespace
