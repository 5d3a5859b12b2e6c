/*
 * Names a game result in the language file's DlgGameheader section, and builds strings of blanks.
 */
#include "program_texts.h"
#include "lang_mng.h"
std::u16string GetResultText(GameResult result) {
  switch (result) {
    case RESULT_RED_WINS: return GetLangText(u"DlgGameheader", u"whitewin");
    case RESULT_BLACK_WINS: return GetLangText(u"DlgGameheader", u"blackwin");
    case RESULT_DRAW: return GetLangText(u"DlgGameheader", u"draw");
    default: return GetLangText(u"DlgGameheader", u"unknown");
  }
}
// A count below one gives an empty string rather than a huge size.
std::u16string MakeBlanks(int count) { return count < 1 ? std::u16string() : std::u16string(std::size_t(count), u' '); }
