// Texts that several windows share.
#pragma once

#include <string>

#include "game_result.h"

// The interface text of a result; any value but the three results gives the "unknown" text.
std::u16string GetResultText(GameResult result);
// `count` blanks; empty for a count below 1.
std::u16string MakeBlanks(int count);
// Whether moves are shown in Chinese notation (the setting, and the default without one)
// rather than as ICCS coordinates.
bool ShowsChineseMoves();
