// Numbers and flags as decimal text: an optional sign and decimal digits, no blanks,
// the value within the type's range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "time_limit_mode.h"
#include "types.h"

// -1 for an empty or unreadable text; callers that must tell "-1" apart test the text.
int StrToInt(std::string_view text);
// 0xFFFFFFFF for an empty or unreadable text.
std::uint32_t StrToUInt(std::string_view text);
// False only for zero written as "0", "+0", "-0" or with more zeros; every other text is true.
bool StrToBool(std::string_view text);

std::string IntToStr(int value);
std::string UIntToStr(std::uint32_t value);
std::string BoolToStr(bool value);
inline std::string TimeLimitModeToStr(TimeLimitMode mode) { return IntToStr(mode); }
inline std::string ColorToStr(Color color) { return IntToStr(color); }
