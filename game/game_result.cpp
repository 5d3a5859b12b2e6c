/*
 * Converts between result codes and their game-file texts, codes 0 to 2 indexing one shared text
 * table.
 */
#include "game_result.h"

namespace {
constexpr std::string_view kResultTexts[] = {"1-0", "0-1", "1/2-1/2"};
}

GameResult ResultTextToCode(std::string_view text) {
  for (int code = 0; code < 3; ++code)
    if (text == kResultTexts[code]) return GameResult(code);
  return RESULT_NONE;
}

std::string ResultCodeToText(GameResult result) {
  if (result >= 0 && result < 3) return std::string(kResultTexts[result]);
  return "*";
}
