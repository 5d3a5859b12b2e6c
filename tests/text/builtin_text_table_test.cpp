/*
 * Pins the built-in text table. It checks the section names in iteration order with their key
 * counts, and the exact entries of samples from thirteen of the fifteen sections. It also checks
 * that both section and key lookups are case-sensitive.
 */
#include "builtin_text_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(BuiltinTextTable, HoldsEverySectionWithItsKeyCount) {
  // The whole vector is compared, so the table must give its sections in this order, which is
  // sorted by code unit.
  const std::vector<std::pair<std::u16string, std::size_t>> expected = {
      {u"App", 10},      {u"CbDetail", 3},   {u"CbLegalMove", 8},    {u"DlgArena", 18},   {u"DlgCblInfo", 9},
      {u"DlgChart", 3},  {u"DlgCmd", 8},     {u"DlgGameheader", 17}, {u"DlgGamelib", 14}, {u"DlgPutgame", 8},
      {u"DlgSetup", 65}, {u"DlgToolbar", 9}, {u"Mainframe", 48},     {u"Mainmenu", 54},   {u"View", 3},
  };
  std::vector<std::pair<std::u16string, std::size_t>> actual;
  std::size_t keys = 0;
  for (const auto& [name, section] : BuiltinTextTable()) {
    actual.emplace_back(name, section.size());
    keys += section.size();
  }
  EXPECT_EQ(actual, expected);
  // The total is the sum of the counts above (10 + 3 + 8 + … + 3 = 277), so changing a count means
  // changing it here too.
  EXPECT_EQ(keys, 277u);
}

struct Sample {
  std::u16string section;
  std::u16string key;
  TextEntry entry;
};

TEST(BuiltinTextTable, SamplesMatchByteForByte) {
  // Each TextEntry is compared with all three of its strings, so the empty second and third
  // strings must stay empty.
  const std::vector<Sample> samples = {
      {u"Mainmenu", u"game", {u"游戏", u"", u""}},
      {u"Mainmenu", u"newgame", {u"新棋局\tCtrl+N", u"新棋局", u""}},
      {u"Mainmenu", u"explorer_back", {u"后退1步\t<-", u"后退1步", u""}},
      {u"Mainmenu", u"explorer_end", {u"结束位置\tPageDown", u"到结束位置", u""}},
      {u"Mainmenu", u"undo", {u"悔棋\tF6", u"悔棋，撤消到临自己走的局面", u""}},
      {u"Mainmenu", u"toggle_timer", {u"显示/隐藏时间", u"显示/隐藏时间", u""}},
      {u"Mainmenu", u"view_result", {u"View result...", u"", u""}},
      {u"Mainframe", u"really_quit", {u"确实要退出软件吗？", u"", u""}},
      {u"Mainframe", u"time_sec", {u" 时间（秒）：", u"", u""}},
      {u"Mainframe", u"think_detail", {u" 思考细节： ", u"", u""}},
      {u"Mainframe", u"step_time", {u"步时(秒)：", u"", u""}},
      {u"Mainframe", u"app_title1", {u"栖枫象棋", u"", u""}},
      {u"Mainframe", u"app_title3", {u"- V1.3", u"", u""}},
      {u"Mainframe", u"conn_fail", {u" - 连接连线器失败，可能是连线器未启动或端口冲突", u"", u""}},
      {u"App", u"startai_fail", {u"引擎启动失败！程序退出", u"", u""}},
      {u"View", u"game_started", {u"===棋局开始===", u"", u""}},
      {u"CbLegalMove", u"wwin", {u"红胜", u"", u""}},
      {u"DlgSetup", u"ai_hashsize", {u"HASH表大小(MB)", u"", u""}},
      {u"DlgSetup", u"var_judgedraw", {u"60回合不吃子自动判和", u"", u""}},
      {u"DlgSetup", u"var_gbmove", {u"中文棋步格式（炮二平五）", u"", u""}},
      {u"DlgCmd", u"sendcmd", {u"发命令=>", u"", u""}},
      {u"DlgGameheader", u"unknown", {u"未知", u"", u""}},
      {u"DlgPutgame", u"illegal_pos", {u"不是一个正常合法的棋局，请修改后再保存", u"", u""}},
      {u"DlgCblInfo", u"lstcol_result", {u"结果", u"", u""}},
      {u"DlgGamelib", u"white", {u"红方", u"", u""}},
      {u"DlgArena", u"grade10", {u"第十关", u"", u""}},
      {u"DlgChart", u"step", {u"步数", u"", u""}},
  };
  const TextTable& table = BuiltinTextTable();
  for (const Sample& sample : samples) {
    // The keys are ASCII, so narrowing each code unit gives a readable trace that names the
    // failing sample.
    SCOPED_TRACE(std::string(sample.key.begin(), sample.key.end()));
    const auto section = table.find(sample.section);
    // ASSERT_NE returns from the whole test, so a missing section or key leaves the later samples
    // unchecked.
    ASSERT_NE(section, table.end());
    const auto entry = section->second.find(sample.key);
    ASSERT_NE(entry, section->second.end());
    EXPECT_EQ(entry->second, sample.entry);
  }
}

TEST(BuiltinTextTable, LookupsAreCaseSensitive) {
  const TextTable& table = BuiltinTextTable();
  // This name differs from the existing Mainframe section only in case.
  EXPECT_FALSE(table.contains(u"mainframe"));
  const TextSection& mainframe = table.at(u"Mainframe");
  EXPECT_TRUE(mainframe.contains(u"app_title1"));
  EXPECT_FALSE(mainframe.contains(u"APP_TITLE1"));
}

}  // namespace
