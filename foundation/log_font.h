// The default view font and the font record: the font as one line of tokens, in the
// text form of a serialization archive of library version 13.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "logfont.h"
#include "result_codes.h"

// The largest magnitude of a font height in pixels: 200 points on a 96 dpi screen, more than
// any font dialog offers.
inline constexpr std::int32_t LOGFONT_MAX_HEIGHT = 266;

// All zero except weight 400, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS and the face 微软雅黑.
void InitDefaultLogFont(LOGFONTW& font);

// Writes the record of `font` into `text`; 0.
int LogFontToString(const LOGFONTW& font, std::string& text);

// Reads a record into `font`: RC_EMPTY_ARGUMENT for an empty text, RC_CONVERSION_FAILED (with
// a line on standard output) when the text is no record, 0 when read. The face name always
// ends with a zero unit; the height keeps its sign and is at most LOGFONT_MAX_HEIGHT.
int LogFontFromString(std::string_view text, LOGFONTW& font);
