/*
 * Checks turning a toolbar layout into text and back: a list of command ids, with
 * TOOLBAR_SEPARATOR marking separators, written comma-separated. Reading keeps only known ids,
 * each at its first place, and drops separators at either end or in a row. It gives the fallback
 * layout when no button is left. TidyToolbarLayout and KeepKnownButtons are also checked on their
 * own.
 */
#include "toolbar_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// As the expected text below shows, a separator is written as 0.
constexpr int NEW = 32967, OPEN = 57601, SAVE = 32849, ENGINES = 32974, SEP = TOOLBAR_SEPARATOR;
const std::vector<int> kKnown{NEW, OPEN, SAVE, ENGINES};
// Returned whenever a text yields no button.
const std::vector<int> kFallback{NEW, SEP, OPEN};

TEST(ToolbarLayoutText, WritesTheIdsInOrderAndReadsThemBack) {
  const std::vector<int> layout{ENGINES, SEP, NEW, SEP, SAVE};
  const std::string text = ToolbarLayoutToText(layout);
  EXPECT_EQ(text, "32974,0,32967,0,32849");
  EXPECT_EQ(ToolbarLayoutFromText(text, kKnown, kFallback), layout);
  // An empty layout writes as an empty string, which reads back as the fallback.
  EXPECT_EQ(ToolbarLayoutToText({}), "");
}

TEST(ToolbarLayoutText, DropsWhatItCannotUseAndFallsBackWhenNoButtonIsLeft) {
  const struct {
    const char* name;
    std::string text;
    std::vector<int> read;
  } cases[] = {
      {"empty", "", kFallback},
      {"blanks only", " \n\t", kFallback},
      {"blanks around the ids", " 32967 , 57601\r\n", {NEW, OPEN}},
      {"pieces that are not numbers", "32967,abc,12x,,0x10,57601", {NEW, OPEN}},
      {"unknown ids", "32967,99999,1,57601", {NEW, OPEN}},
      {"negative and too large numbers", "-32967,-1,2147483648,57601", {OPEN}},
      {"a button twice keeps its first place", "57601,32967,0,57601,32849,32967", {OPEN, NEW, SEP, SAVE}},
      {"quoted as an earlier layout file held it", "\"32967,0,57601\"", {NEW, SEP, OPEN}},
      {"separators only", "0,0,0", kFallback},
      {"nothing usable", "hello, world", kFallback},
      {"binary bytes", std::string("\xff\xfe\x00\x01", 4), kFallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToolbarLayoutFromText(c.text, kKnown, kFallback), c.read);
  }
}

// A saved toolbar holds what a person can make: each command once, and a separator only
// between two buttons, one at a time. However many separators or repeats a text holds, no
// more is read.
TEST(ToolbarLayoutText, ReadsNoMoreThanAPersonCanMake) {
  const struct {
    const char* name;
    std::string text;
    std::vector<int> read;
  } cases[] = {
      {"separators at either end", "0,0,32967,0,57601,0,0", {NEW, SEP, OPEN}},
      {"separators in a row", "32967,0,0,0,57601,0,0,32849", {NEW, SEP, OPEN, SEP, SAVE}},
      {"separators around what is dropped", "32967,0,99999,0,32967,0,57601", {NEW, SEP, OPEN}},
      {"a separator before dropped buttons only", "32967,0,99999,0,abc", {NEW}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToolbarLayoutFromText(c.text, kKnown, kFallback), c.read);
  }
  std::string flood;
  // A million leading separators, then a million alternating NEW and separator pieces: the repeats
  // of NEW and the extra separators all drop, leaving only NEW, SEP, OPEN.
  for (int i = 0; i < 1'000'000; ++i) flood += "0,";
  flood += "32967,";
  for (int i = 0; i < 1'000'000; ++i) flood += i % 2 ? "0," : "32967,";
  flood += "57601";
  EXPECT_EQ(ToolbarLayoutFromText(flood, kKnown, kFallback), (std::vector<int>{NEW, SEP, OPEN}));
}

TEST(ToolbarLayoutText, TidyKeepsWhatAPersonCanMake) {
  // Traced: the leading SEP goes, 12345 is unknown, the second OPEN is a repeat, the two SEPs
  // merge into one, and the trailing SEP goes, giving OPEN, SEP, NEW.
  EXPECT_EQ(TidyToolbarLayout({SEP, OPEN, 12345, OPEN, SEP, SEP, NEW, SEP}, {NEW, OPEN}),
            (std::vector<int>{OPEN, SEP, NEW}));
  EXPECT_EQ(TidyToolbarLayout({OPEN, SEP, 12345, SEP, NEW}, {NEW, OPEN}), (std::vector<int>{OPEN, SEP, NEW}));
  EXPECT_EQ(TidyToolbarLayout({NEW, OPEN}, {NEW, OPEN}), (std::vector<int>{NEW, OPEN}));
  EXPECT_EQ(TidyToolbarLayout({SEP, SEP}, {NEW, OPEN}), (std::vector<int>{}));
}

TEST(ToolbarLayoutText, KeepKnownButtonsKeepsSeparatorsAndFirstPlaces) {
  // Unlike tidying, this keeps every separator, even leading and adjacent ones; only unknown and
  // repeated buttons drop, and an empty known list drops every button.
  EXPECT_EQ(KeepKnownButtons({SEP, OPEN, 12345, OPEN, SEP, NEW}, {NEW, OPEN}), (std::vector<int>{SEP, OPEN, SEP, NEW}));
  EXPECT_EQ(KeepKnownButtons({OPEN, NEW}, {}), (std::vector<int>{}));
}

}  // namespace
