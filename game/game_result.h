// Result of a game and its texts in game files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum GameResult : std::int32_t { RESULT_RED_WINS = 0, RESULT_BLACK_WINS = 1, RESULT_DRAW = 2, RESULT_NONE = 3 };

// Exact texts only: anything else, a blank included, means no result yet.
GameResult ResultTextToCode(std::string_view text);
std::string ResultCodeToText(GameResult result);
