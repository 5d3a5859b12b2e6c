// Comparisons that ignore the case of ASCII letters only: GBK and UTF-16 texts pass
// through unchanged, so a trail byte never folds into a different character.
#pragma once

#include <algorithm>
#include <string_view>

template <typename Char>
constexpr Char AsciiLower(Char c) {
  return c >= Char('A') && c <= Char('Z') ? Char(c - 'A' + 'a') : c;
}

template <typename Char>
constexpr bool EqualsNoCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) { return AsciiLower(x) == AsciiLower(y); });
}
constexpr bool EqualsNoCase(std::string_view a, std::string_view b) { return EqualsNoCase<char>(a, b); }
constexpr bool EqualsNoCase(std::u16string_view a, std::u16string_view b) { return EqualsNoCase<char16_t>(a, b); }

constexpr bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Offset of the first occurrence of `word` at or after `from`, or npos.
constexpr std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from = 0) {
  if (from > text.size()) return std::string_view::npos;
  auto it = std::search(text.begin() + from, text.end(), word.begin(), word.end(),
                        [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
  return it == text.end() && !word.empty() ? std::string_view::npos : std::size_t(it - text.begin());
}

// Order by folded bytes, ties broken by the bytes themselves, so that the order is total.
constexpr bool LessNoCase(std::string_view a, std::string_view b) {
  auto folded = [](char x, char y) {
    return static_cast<unsigned char>(AsciiLower(x)) < static_cast<unsigned char>(AsciiLower(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) return false;
  return a < b;
}
