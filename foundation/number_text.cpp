/*
 * Parses decimal text into int and uint32_t through one path. SplitSign takes an optional sign and
 * then requires at least one character, all of them digits. ParseDecimal reads those digits as a
 * 64-bit magnitude and checks it against the target type before casting. StrToInt and StrToUInt
 * map a failed parse to a fixed value.
 */
#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace {

struct SignedDigits {
  bool negative = false;
  std::string_view digits;
};

// A lone "+" or "-" fails, and so does any blank, such as " 5".
std::optional<SignedDigits> SplitSign(std::string_view text) {
  SignedDigits parts;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    parts.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  parts.digits = text;
  return parts;
}

template <typename T>
std::optional<T> ParseDecimal(std::string_view text) {
  auto parts = SplitSign(text);
  if (!parts) return std::nullopt;
  std::uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(parts->digits.data(), parts->digits.data() + parts->digits.size(), magnitude);
  // More digits than uint64 can hold give an error here and so a failed parse.
  if (ec != std::errc()) return std::nullopt;
  using Limits = std::numeric_limits<T>;
  if (parts->negative) {
    // For int the negated lowest is 2147483648, so "-2147483648" passes. For uint32_t it is 0, so
    // only "-0" passes and "-1" fails.
    auto lowest = static_cast<std::uint64_t>(-static_cast<std::int64_t>(Limits::lowest()));
    if (magnitude > lowest) return std::nullopt;
    return static_cast<T>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
  return static_cast<T>(magnitude);
}

}  // namespace

int StrToInt(std::string_view text) { return ParseDecimal<int>(text).value_or(-1); }

std::uint32_t StrToUInt(std::string_view text) { return ParseDecimal<std::uint32_t>(text).value_or(0xFFFFFFFF); }

bool StrToBool(std::string_view text) {
  auto parts = SplitSign(text);
  // Unreadable text is not zero, so "" and "abc" are true and "-00" is false.
  bool zero = parts && std::all_of(parts->digits.begin(), parts->digits.end(), [](char c) { return c == '0'; });
  return !zero;
}

std::string IntToStr(int value) { return std::to_string(value); }

std::string UIntToStr(std::uint32_t value) { return std::to_string(value); }

std::string BoolToStr(bool value) { return value ? "1" : "0"; }
