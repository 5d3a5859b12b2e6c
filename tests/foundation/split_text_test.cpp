/*
 * Tests SplitString, SplitLines and ExtractBetween on narrow and UTF-16 strings: the pieces they
 * produce, the counts and codes they return, and when they append to or write into their output.
 */
#include "split_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pieces = std::vector<std::string>;

TEST(SplitText, SplitString) {
  struct Case {
    const char* text;
    const char* separators;
    Pieces pieces;
  } cases[] = {
      {"h2e2 h9g7", " ", {"h2e2", "h9g7"}},
      {"  a,,b , c ", ", ", {"a", "b", "c"}},
      {"abc", ",", {"abc"}},
      {",,,", ",", {}},
      {"", ",", {}},
  };
  // The output is seeded with "kept": SplitString appends after existing entries, returns only the
  // number it added, and drops empty pieces.
  for (const auto& c : cases) {
    Pieces list = {"kept"};
    EXPECT_EQ(SplitString(c.text, c.separators, list), int(c.pieces.size())) << c.text;
    Pieces expected = {"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(list, expected) << c.text;
  }
  std::vector<std::u16string> wide;
  EXPECT_EQ(SplitString(u"红方 黑方", u" ", wide), 2);
  EXPECT_EQ(wide.back(), u"黑方");
}

TEST(SplitText, SplitLines) {
  Pieces lines;
  // CR, LF and CRLF all end lines, and empty lines are neither stored nor counted.
  EXPECT_EQ(SplitLines("ucci\r\n\r\nisready\nquit\r", lines), 3);
  EXPECT_EQ(lines, (Pieces{"ucci", "isready", "quit"}));
  std::vector<std::u16string> wide;
  EXPECT_EQ(SplitLines(u"一\r\n二", wide), 2);
}

TEST(SplitText, ExtractBetween) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    int result;
    const char* piece;
  } cases[] = {
      {"[Event \"x\"]", "[", "]", 1, "Event \"x\""},
      {"[RED \"a\"]", "[red ", "\"]", 5, "\"a"},  // start without regard to case
      {"abcABC", "", "B", 0, "abcA"},             // end is case-sensitive
      {"key: value", "KEY: ", "", 5, "value"},
      {"a]b[c]", "[", "]", 4, "c"},     // the end after the start
      {"abc[", "[", "]", -100, "old"},  // start only at the very end
      {"abc", "x", "", -100, "old"},
      {"[abc", "[", "]", -100, "old"},
      {"", "[", "]", -70, "old"},
      {"abc", "", "", -70, "old"},
  };
  // A negative result leaves the piece at "old"; a non-negative one is the offset where the piece
  // starts, e.g. 5 after the five characters of "KEY: ".
  for (const auto& c : cases) {
    std::string piece = "old";
    EXPECT_EQ(ExtractBetween(c.text, c.start, c.end, piece), c.result) << c.text;
    EXPECT_EQ(piece, c.piece) << c.text;
  }
}
