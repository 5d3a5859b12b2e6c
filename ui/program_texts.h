/*
 * The language name of a game result, and count blanks as a string.
 */
#pragma once
#include <string>
#include "game_result.h"
std::u16string GetResultText(GameResult result);
std::u16string MakeBlanks(int count);
