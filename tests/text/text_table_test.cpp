/*
 * Checks MakeTextEntry, which splits a stored text at "||" into at most three parts: text, tip and
 * a third part. The SplitCase table spells out the edge rules. A fourth part is dropped. Bars at
 * either end, or bars alone, leave the whole string as text. Four bars in a row act as one
 * separator, and an odd third bar goes to the next part. GBK trail bytes and characters outside
 * GBK do not disturb the split.
 */
#include "text_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SplitCase {
  const char* name;
  std::u16string stored;
  TextEntry expected;
};

// When a parameter is printed on failure, gtest shows the case name instead of the struct's raw
// bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitRule : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitRule, SplitsStoredText) { EXPECT_EQ(MakeTextEntry(GetParam().stored), GetParam().expected); }

// The lambda names each instance after its case, so the names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitRule,
    testing::Values(SplitCase{"Empty", u"", {}}, SplitCase{"NoBars", u"游戏", {u"游戏", u"", u""}},
                    SplitCase{"TextAndTip", u"退出||退出程序", {u"退出", u"退出程序", u""}},
                    SplitCase{"TabBeforeShortcut", u"新棋局\tCtrl+N||新棋局", {u"新棋局\tCtrl+N", u"新棋局", u""}},
                    SplitCase{"ThreeParts", u"a||b||c", {u"a", u"b", u"c"}},
                    SplitCase{"FourthPartDropped", u"a||b||c||d", {u"a", u"b", u"c"}},
                    SplitCase{"DoubledBarsLeaveNoEmptyPart", u"a||||b", {u"a", u"b", u""}},
                    SplitCase{"TrailingBarsKept", u"word||", {u"word||", u"", u""}},
                    SplitCase{"LeadingBarsKept", u"||word", {u"||word", u"", u""}},
                    SplitCase{"OnlyBars", u"||||", {u"||||", u"", u""}},
                    SplitCase{"OddBarGoesToNextPart", u"a|||b", {u"a", u"|b", u""}},
                    SplitCase{"SingleBarIsText", u"a|b", {u"a|b", u"", u""}},
                    SplitCase{"BlanksKept", u" 时间 || 秒 ", {u" 时间 ", u" 秒 ", u""}},
                    SplitCase{"OutsideGbk", u"\U0001F600한||\U0001F600", {u"\U0001F600한", u"\U0001F600", u""}},
                    // 亅 is 0x81 0x7C in GBK: its trail byte next to a bar must not read as "||".
                    SplitCase{"GbkTrailByteIsNoBar", u"亅|x", {u"亅|x", u"", u""}},
                    SplitCase{"GbkTrailByteBeforeBars", u"亅||x", {u"亅", u"x", u""}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
