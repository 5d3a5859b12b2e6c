/*
 * Small text helpers shared by windows, reading from the language and setup managers.
 */
#include "program_texts.h"

#include "lang_mng.h"
#include "setup_manager.h"

std::u16string GetResultText(GameResult result) {
  // Any value other than the three cases keeps this key.
  const char16_t* key = u"unknown";
  switch (result) {
    case RESULT_RED_WINS:
      key = u"whitewin";
      break;
    case RESULT_BLACK_WINS:
      key = u"blackwin";
      break;
    case RESULT_DRAW:
      key = u"draw";
      break;
    default:
      break;
  }
  return GetLangText(u"DlgGameheader", key);
}

std::u16string MakeBlanks(int count) { return count < 1 ? std::u16string() : std::u16string(count, u' '); }

bool ShowsChineseMoves() {
  const CSetupManagerEx* setup = GetSetupManager();
  // With no setup manager yet, Chinese notation is the default.
  return !setup || setup->var.gbmove;
}
