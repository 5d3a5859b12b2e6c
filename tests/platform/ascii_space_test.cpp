#include "ascii_space.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Every byte value: only the six of the "C" locale count, whatever locale is set.
TEST(AsciiSpace, IsTheCLocaleSetForEveryByte) {
  constexpr std::string_view kSpaces = " \t\n\v\f\r";
  for (int value = 0; value < 256; ++value) {
    const char c = static_cast<char>(value);
    EXPECT_EQ(IsAsciiSpace(c), kSpaces.find(c) != kSpaces.npos) << value;
  }
}

// UTF-16 units whose low byte is a white-space byte, and the wider spaces of Unicode, are
// no white space: texts keep them.
TEST(AsciiSpace, WideUnitsBeyondAsciiAreNoSpace) {
  for (char16_t unit : {u'\x0109', u'\x0120', u'\x200D', u'\x0085', u'\x00A0', u'\x3000', u'\xFF09'})
    EXPECT_FALSE(IsAsciiSpace(unit)) << int(unit);
  for (char16_t unit : {u' ', u'\t', u'\n', u'\v', u'\f', u'\r'}) EXPECT_TRUE(IsAsciiSpace(unit)) << int(unit);
}

TEST(AsciiSpace, TrimsBothEndsOnly) {
  struct Case {
    std::string_view text, trimmed;
  } cases[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"word", "word"},
      {"\r\n two words \t", "two words"},
      {"\xA0word\xA0", "\xA0word\xA0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimAsciiSpace(c.text), c.trimmed) << c.text;
  EXPECT_EQ(TrimAsciiSpace(std::u16string_view(u"\v 象棋\u3000 \f")), u"象棋\u3000");
}

TEST(AsciiSpace, WordsComeOneByOneUntilOnlySpaceIsLeft) {
  struct Case {
    std::string_view text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {" \r\n", {}},
      {"h2e2", {"h2e2"}},
      {"\th2e2  h9g7\r\n1.\v{a}\f", {"h2e2", "h9g7", "1.", "{a}"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (true) {
      const std::string_view word = NextAsciiWord(c.text, pos);
      if (word.empty()) break;
      words.emplace_back(word);
    }
    EXPECT_EQ(words, c.words) << c.text;
    EXPECT_EQ(pos, c.text.size()) << c.text;
  }
}

}  // namespace
