/*
 * Checks MakeBlanks, which gives as many spaces as asked and none for zero or less, and
 * GetResultText, which names a game result from the global text table.
 */
#include "program_texts.h"

#include <gtest/gtest.h>

#include "lang_mng.h"
#include "temp_program_dir.h"

namespace {

TEST(ProgramTexts, MakeBlanks) {
  const struct {
    int count;
    std::u16string text;
  } cases[] = {{0, u""}, {-2, u""}, {1, u" "}, {4, u"    "}};
  for (const auto& c : cases) EXPECT_EQ(MakeBlanks(c.count), c.text) << c.count;
}

TEST(ProgramTexts, ResultTextsComeFromTheTextTable) {
  TempProgramDir dir;
  CLangMng lang(dir.Path() / "lang_gb.ini");
  SetGlobalLangMng(&lang);
  const struct {
    int result;
    std::u16string text;
  } cases[] = {{0, u"红胜"}, {1, u"黑胜"}, {2, u"和棋"}, {3, u"未知"}, {-1, u"未知"}, {7, u"未知"}};
  for (const auto& c : cases) EXPECT_EQ(GetResultText(GameResult(c.result)), c.text) << c.result;

  // Merged entries override the table's own, so result 9 falls back to the new unknown text and a
  // draw reads "=".
  lang.MergeSection(u"DlgGameheader", {{u"unknown", u"?"}, {u"draw", u"="}});
  EXPECT_EQ(GetResultText(GameResult(9)), u"?");
  EXPECT_EQ(GetResultText(RESULT_DRAW), u"=");
  SetGlobalLangMng(nullptr);
}

}  // namespace
