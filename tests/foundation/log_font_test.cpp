#include "log_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDefaultRecord =
    "22 serialization::archive 13 0 0 0 0 0 0 400 0 0 0 1 7 0 0 0 32 24494 36719 38597 40657"
    " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

LOGFONTW DefaultFont() {
  LOGFONTW font;
  InitDefaultLogFont(font);
  return font;
}

// A record of the default font whose face name is `count` followed by `units` copies of `unit`.
std::string RecordWithFace(int count, int units, const char* unit) {
  std::string text = "22 serialization::archive 13 0 0 0 0 0 0 400 0 0 0 1 7 0 0 0 " + std::to_string(count);
  for (int i = 0; i < units; ++i) text += std::string(" ") + unit;
  return text;
}

}  // namespace

TEST(LogFont, DefaultFontAndItsRecord) {
  LOGFONTW font = DefaultFont();
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(font.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  EXPECT_EQ(std::u16string(font.lfFaceName.data()), u"微软雅黑");

  std::string text;
  EXPECT_EQ(LogFontToString(font, text), 0);
  EXPECT_EQ(text, kDefaultRecord);
  LOGFONTW read;
  EXPECT_EQ(LogFontFromString(text, read), 0);
  EXPECT_EQ(read, font);
}

TEST(LogFont, RoundTripOfEveryField) {
  LOGFONTW font;
  font.lfHeight = -16;
  font.lfWidth = 7;
  font.lfEscapement = -2147483647 - 1;
  font.lfOrientation = 2147483647;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfUnderline = 1;
  font.lfStrikeOut = 1;
  font.lfCharSet = 134;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 5;
  font.lfPitchAndFamily = 255;
  std::u16string_view face = u"文泉驿微米黑";
  std::copy(face.begin(), face.end(), font.lfFaceName.begin());
  std::string text;
  ASSERT_EQ(LogFontToString(font, text), 0);
  LOGFONTW read = DefaultFont();
  EXPECT_EQ(LogFontFromString(text, read), 0);
  EXPECT_EQ(read, font);
  // Any white space separates tokens; older library versions read the same way.
  std::string older = text;
  older.replace(older.find(" 13 "), 4, "\r\n12\t");
  EXPECT_EQ(LogFontFromString(older, read), 0);
  EXPECT_EQ(read, font);
}

// A stored height beyond what a font dialog offers is brought back to the nearest one it
// offers, keeping its sign: negative heights count the characters, positive ones the cells.
TEST(LogFont, HeightsAreClampedWhenRead) {
  const struct {
    const char* stored;
    std::int32_t read;
  } cases[] = {
      {"-2147483648", -LOGFONT_MAX_HEIGHT},
      {"2147483647", LOGFONT_MAX_HEIGHT},
      {"0", 0},
      {"-16", -16},
      {"16", 16},
      {"-1", -1},
      {"266", 266},
      {"-267", -LOGFONT_MAX_HEIGHT},
  };
  for (const auto& c : cases) {
    const std::string record =
        "22 serialization::archive 13 0 0 " + std::string(c.stored) + " 0 0 0 400 0 0 0 1 7 0 0 0 0";
    LOGFONTW font;
    ASSERT_EQ(LogFontFromString(record, font), 0) << c.stored;
    EXPECT_EQ(font.lfHeight, c.read) << c.stored;
  }
}

TEST(LogFont, FaceNamesAlwaysEndInAZero) {
  LOGFONTW font;
  // A short name leaves no unit of the longer name read before.
  ASSERT_EQ(LogFontFromString(kDefaultRecord, font), 0);
  ASSERT_EQ(LogFontFromString(RecordWithFace(2, 2, "65"), font), 0);
  EXPECT_EQ(std::u16string(font.lfFaceName.data()), u"AA");
  EXPECT_EQ(font.lfFaceName[2], 0);
  EXPECT_EQ(font.lfFaceName[3], 0);
  // A name filling all 32 units keeps 31 and the terminator.
  ASSERT_EQ(LogFontFromString(RecordWithFace(32, 32, "65"), font), 0);
  EXPECT_EQ(font.lfFaceName[30], u'A');
  EXPECT_EQ(font.lfFaceName[31], u'\0');
}

TEST(LogFont, Refusals) {
  const std::string records[] = {
      "21 serialization::archive 13 0 0 0 0 0 0 400 0 0 0 1 7 0 0 0 0",
      "22 serialization::archivX 13 0 0 0 0 0 0 400 0 0 0 1 7 0 0 0 0",
      "22 serialization::archive 14 0 0 0 0 0 0 400 0 0 0 1 7 0 0 0 0",
      "22 serialization::archive 13 0 0 0 0 0 0 400 0 0 0 1 7 0 0 0",  // no count
      "22 serialization::archive 13 0 0 0 0 0 0 4OO 0 0 0 1 7 0 0 0 0",
      "22 serialization::archive 13 0 0 0 0 0 0 400 0 0 0 256 7 0 0 0 0",
      "22 serialization::archive 13 0 0 0 0 0 0 2147483648 0 0 0 1 7 0 0 0 0",
      RecordWithFace(33, 33, "0"),
      RecordWithFace(3, 2, "65"),  // fewer units than counted
      RecordWithFace(1, 1, "65536"),
      "garbage",
  };
  for (const auto& record : records) {
    LOGFONTW font = DefaultFont();
    testing::internal::CaptureStdout();
    EXPECT_EQ(LogFontFromString(record, font), -80) << record;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(out.starts_with("string2collection: ") && out.ends_with("\r\n")) << out;
    EXPECT_EQ(font, DefaultFont()) << record;
  }
  LOGFONTW font;
  EXPECT_EQ(LogFontFromString("", font), -70);
}
