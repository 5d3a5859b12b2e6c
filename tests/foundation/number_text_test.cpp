/*
 * Checks text and number conversions. StrToInt and StrToUInt take only an optional sign and
 * decimal digits that fit the type, with no spaces, points or hex; any other text gives -1 or
 * 0xFFFFFFFF, the same as a true -1 or 4294967295. StrToBool is false only for zeros, signed or
 * not.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <climits>

TEST(NumberText, StrToInt) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"+5", 5},
      {"-7", -7},
      {"007", 7},
      {"-1", -1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", -1},
      {"-2147483649", -1},
      {"", -1},
      {"x", -1},
      {"+", -1},
      {"-", -1},
      {" 1", -1},
      {"1 ", -1},
      {"1.5", -1},
      {"0x10", -1},
      {"12a", -1},
      {"--1", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, StrToUInt) {
  struct Case {
    const char* text;
    std::uint32_t value;
  } cases[] = {
      {"0", 0},         {"16777215", 0xFFFFFF}, {"4294967295", 0xFFFFFFFF}, {"+1", 1},          {"-0", 0},
      {"", 0xFFFFFFFF}, {"-1", 0xFFFFFFFF},     {"4294967296", 0xFFFFFFFF}, {"ff", 0xFFFFFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToUInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, StrToBool) {
  for (const char* text : {"0", "000", "+0", "-0", "-00"}) EXPECT_FALSE(StrToBool(text)) << text;
  // An empty or unreadable text counts as true, since it is not zero.
  for (const char* text : {"", "1", "+1", "001", "true", "false", "-1", "2", " 0", "0 "})
    EXPECT_TRUE(StrToBool(text)) << '"' << text << '"';
}

TEST(NumberText, ToText) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-15), "-15");
  // INT_MIN is written in full and reads back unchanged.
  EXPECT_EQ(StrToInt(IntToStr(INT_MIN)), INT_MIN);
  EXPECT_EQ(UIntToStr(0xFFFFFFFF), "4294967295");
  EXPECT_EQ(BoolToStr(true), "1");
  EXPECT_EQ(BoolToStr(false), "0");
  // TIME_PER_GAME and BLACK are written as their numbers, here 1.
  EXPECT_EQ(TimeLimitModeToStr(TIME_PER_GAME), "1");
  EXPECT_EQ(ColorToStr(BLACK), "1");
}
