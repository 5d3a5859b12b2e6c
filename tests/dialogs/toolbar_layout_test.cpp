#include "toolbar_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int NEW = 32967, OPEN = 57601, SAVE = 32849, ENGINES = 32974, SEP = TOOLBAR_SEPARATOR;
const std::vector<int> kKnown{NEW, OPEN, SAVE, ENGINES};
const std::vector<int> kFallback{NEW, SEP, OPEN};

TEST(ToolbarLayoutText, WritesTheIdsInOrderAndReadsThemBack) {
  const std::vector<int> layout{ENGINES, SEP, NEW, SEP, SEP, SAVE};
  const std::string text = ToolbarLayoutToText(layout);
  EXPECT_EQ(text, "32974,0,32967,0,0,32849");
  EXPECT_EQ(ToolbarLayoutFromText(text, kKnown, kFallback), layout);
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
      {"a button twice keeps its first place", "57601,32967,57601,0,32967,0", {OPEN, NEW, SEP, SEP}},
      {"separators only", "0,0,0", kFallback},
      {"nothing usable", "hello, world", kFallback},
      {"binary bytes", std::string("\xff\xfe\x00\x01", 4), kFallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToolbarLayoutFromText(c.text, kKnown, kFallback), c.read);
  }
}

TEST(ToolbarLayoutText, KeepKnownButtonsKeepsSeparatorsAndFirstPlaces) {
  EXPECT_EQ(KeepKnownButtons({SEP, OPEN, 12345, OPEN, SEP, NEW}, {NEW, OPEN}), (std::vector<int>{SEP, OPEN, SEP, NEW}));
  EXPECT_EQ(KeepKnownButtons({OPEN, NEW}, {}), (std::vector<int>{}));
}

}  // namespace
