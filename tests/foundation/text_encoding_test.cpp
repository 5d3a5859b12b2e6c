#include "text_encoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {
// GBK bytes of 中文 and 炮.
const std::string kZhongWen = "\xD6\xD0\xCE\xC4";
const std::string kPao = "\xC5\xDA";
}  // namespace

TEST(CodePage, RoundTrips) {
  struct Case {
    std::string gbk;
    std::u16string text;
  } cases[] = {
      {"h2e2", u"h2e2"},
      {kZhongWen, u"中文"},
      {"A" + kPao + "B", u"A炮B"},
      {"\x80", u"€"},  // the euro sign of code page 936
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToCString(c.gbk), c.text) << c.gbk;
    EXPECT_EQ(ToStdString(c.text), c.gbk) << c.gbk;
  }
  EXPECT_EQ(ToCString(""), u"");
  EXPECT_EQ(ToStdString(u""), "");
}

TEST(CodePage, BadInputBecomesQuestionMarks) {
  struct Case {
    std::string gbk;
    std::u16string text;
  } toWide[] = {
      {"A\xA2\xA0"
       "B",
       u"A?B"},  // a well-formed pair that names no character
      {"A\x81\x30"
       "B",
       u"A?0B"},  // a lead byte without a trail byte
      {"A\xFF"
       "B",
       u"A?B"},            // a byte that starts nothing
      {"A\xB0", u"A"},     // cut short at the end
      {"AB\0CD"s, u"AB"},  // the text ends at its first zero
      {"\0AB"s, u""},
  };
  for (const auto& c : toWide) EXPECT_EQ(ToCString(c.gbk), c.text) << c.gbk;

  struct Back {
    std::u16string text;
    std::string gbk;
  } toNarrow[] = {
      {u"A\U0001F600B", "A?B"},  // outside the BMP, a surrogate pair
      {u"A\u0E01B", "A?B"},      // Thai, which GBK lacks
      {u"A\xD800"
       u"B",
       "A?B"},  // a lone high surrogate
      {u"\xDC00"
       u"中",
       std::string("?").append(kZhongWen, 0, 2)},
      {u"AB\0CD"s, "AB"},
  };
  for (const auto& c : toNarrow) EXPECT_EQ(ToStdString(c.text), c.gbk) << c.gbk;
}

// File names are UTF-8 on this system: shown as typed, with bytes that are no UTF-8 marked.
TEST(Utf8ToCString, ReadsFileNamesAsTyped) {
  struct Case {
    std::string utf8;
    std::u16string text;
  } cases[] = {
      {"象棋对局.xml", u"象棋对局.xml"},
      {"A\U0001F600.xml", u"A\U0001F600.xml"},
      {"A\xFF"
       "B.xml",
       u"A?B.xml"},
      {"A\xE4\xB8", u"A"},  // cut short at the end
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCString(c.utf8), c.text) << c.utf8;
}

TEST(CodePage, LayerCodes) {
  std::u16string wide = u"keep";
  std::string narrow = "keep";
  EXPECT_EQ(AnsiToCString("", wide), -1);
  EXPECT_EQ(CStringToStd(u"", narrow), -1);
  EXPECT_EQ(AnsiToWString("", wide), -70);
  EXPECT_EQ(CStringToCStringA(u"", narrow), -70);
  EXPECT_EQ(AnsiToWString("\0A"s, wide), -10000);
  EXPECT_EQ(CStringToCStringA(u"\0A"s, narrow), -10000);
  EXPECT_EQ(wide, u"keep");
  EXPECT_EQ(narrow, "keep");

  EXPECT_EQ(AnsiToCString(kZhongWen, wide), 0);
  EXPECT_EQ(wide, u"中文");
  EXPECT_EQ(CStringToStd(u"中文", narrow), 0);
  EXPECT_EQ(narrow, kZhongWen);

  // The system layer counts UTF-16 units both ways and keeps room for a terminator.
  char16_t units[8] = {};
  EXPECT_EQ(AnsiToWide936(kZhongWen + "x", units), 3);
  EXPECT_EQ(std::u16string(units), u"中文x");
  EXPECT_EQ(AnsiToWide936(kZhongWen, std::span(units, 2)), -80);
  char bytes[8] = {};
  EXPECT_EQ(WideToAnsi936(u"中文", bytes), 2);
  EXPECT_EQ(std::string(bytes), kZhongWen);
  EXPECT_EQ(WideToAnsi936(u"中文", std::span(bytes, 4)), -80);
}

TEST(ConvertCharset, DropsInvalidSequences) {
  struct Case {
    const char* from;
    const char* to;
    std::string input;
    std::string output;
  } cases[] = {
      {"GBK", "UTF-8", "A" + kZhongWen, "A中文"},
      {"UTF-8", "GBK", "A中文", "A" + kZhongWen},
      {"GBK", "UTF-8",
       "A\xA2\xA0"
       "B",
       "AB"},  // the invalid pair goes whole
      {"GBK", "UTF-8",
       "A\x81\x30"
       "B",
       "A0B"},
      {"GBK", "UTF-8", kPao + "\xB0", "炮"},  // cut short: what came before stays
      {"UTF-8", "GBK",
       "A\xFF\xC0"
       "B",
       "AB"},
      {"UTF-8", "GBK", "A\U0001F600B", "AB"},  // GBK lacks it
      {"UTF-8", "GBK", "A\xE4\xB8", "A"},
      {"GBK", "UTF-8", "A\0B"s, "A"},
  };
  for (const auto& c : cases) {
    std::string out = "old";
    EXPECT_GE(ConvertCharset(c.from, c.to, c.input, out), 0) << c.input;
    EXPECT_EQ(out, c.output) << c.input;
  }
}

TEST(ConvertCharset, ResultCodes) {
  std::string out = "old";
  EXPECT_EQ(ConvertCharset("GBK", "UTF-8", "", out), -70);
  EXPECT_EQ(out, "old");
  // Four input bytes get a work buffer of 24; six are used.
  EXPECT_EQ(ConvertCharset("GBK", "UTF-8", kZhongWen, out), 18);
  EXPECT_EQ(ConvertCharset("NO-SUCH-ENCODING", "UTF-8", "abc", out), 18);
  EXPECT_EQ(out, "");
  // UTF-32 puts a byte-order mark before the character: eight bytes overflow the six.
  EXPECT_EQ(ConvertCharset("UTF-8", "UTF-32", "a", out), -80);
}
