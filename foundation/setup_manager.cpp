/*
 * Holds the settings object of the run and the defaults of the UI and match groups, and converts
 * the arena record to and from text. Reset restores every group except arena and aifight.
 * ParseArenaRecord and FormatArenaRecord use the same form of colon-separated groups.
 */
#include "setup_manager.h"

#include <vector>

#include "log_font.h"
#include "number_text.h"
#include "split_text.h"

namespace {
// Null until SetSetupManager is called; this file never creates or deletes it.
CSetupManagerEx* g_setup = nullptr;
}  // namespace

CSetupManagerEx* GetSetupManager() { return g_setup; }
void SetSetupManager(CSetupManagerEx* setup) { g_setup = setup; }

void UISettings::ResetDefaults() {
  alwaystop = false;
  showml = true;
  showtime = true;
  showarrow = true;
  showdot = true;
  windowsize = 1;
  boardsize = 2;
  colorfont = 0;
  piece = "default.bmp";
  boardbk = "default.png";
  viewbk = "default.png";
  langini = "lang_gb.ini";
  InitDefaultLogFont(logfont);
}

void MatchSettings::ResetDefaults() {
  engineName = {"vqchess", "eleeye"};
  enginePath = {"vqchess.exe", "eleeye.exe"};
  sec = 15;
  depth = 22;
  threads = 1;
  hashsize = 256;
  round = 1;
  fen = "fen.txt";
}

void CSetupManagerEx::Reset() {
  CSetupManager::Reset();
  ui.ResetDefaults();
  // Each group takes its in-class defaults again.
  engine = {};
  timelimit = {};
  openbook = {};
  var = {};
}

void CSetupManagerEx::ParseArenaRecord(std::string_view text) {
  std::vector<std::string> groups;
  SplitString(text, ":", groups);
  // Groups beyond the ten levels are ignored, and levels without a group keep their counts.
  for (std::size_t level = 0; level < groups.size() && level < arena.record.size(); ++level) {
    std::vector<std::string> parts;
    SplitString(groups[level], ",", parts);
    for (std::size_t i = 0; i < 3; ++i) {
      // StrToInt gives -1 for unreadable text, which becomes 0: "3,x,1" gives 3, 0, 1. Parts
      // beyond three are ignored.
      int count = parts.size() < 3 ? 0 : StrToInt(parts[i]);
      arena.record[level][i] = count < 0 ? 0 : count;
    }
  }
}

std::string CSetupManagerEx::FormatArenaRecord() const {
  std::string text;
  // All ten levels are always written, even when every count is zero.
  for (const auto& level : arena.record) {
    if (!text.empty()) text += ':';
    text += IntToStr(level[0]) + ',' + IntToStr(level[1]) + ',' + IntToStr(level[2]);
  }
  return text;
}
