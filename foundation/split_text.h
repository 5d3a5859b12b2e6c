// Cutting texts into pieces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "result_codes.h"

// Cuts at every character that occurs in `separators`, drops empty pieces, appends the
// pieces to `list` and returns their number.
int SplitString(std::string_view text, std::string_view separators, std::vector<std::string>& list);
int SplitString(std::u16string_view text, std::u16string_view separators, std::vector<std::u16string>& list);

// SplitString at CR and LF: one piece per non-empty line.
int SplitLines(std::string_view text, std::vector<std::string>& list);
int SplitLines(std::u16string_view text, std::vector<std::u16string>& list);

// The piece of `text` after the first `start` (found without regard to case; the text's
// beginning when `start` is empty) up to the first `end` after it (case-sensitive; the
// text's end when `end` is empty). Returns the piece's offset; RC_EMPTY_ARGUMENT when the
// text or both markers are empty, RC_NOT_FOUND when a marker is missing or `start` only ends
// the text.
int ExtractBetween(std::string_view text, std::string_view start, std::string_view end, std::string& piece);
