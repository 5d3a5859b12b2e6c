// White space as the C library's isspace sees it in the "C" locale (blank, tab, line feed,
// vertical tab, form feed, carriage return), for byte and UTF-16 texts alike and whatever
// locale the process has set.
#pragma once

#include <cstddef>
#include <string_view>

template <typename Char>
constexpr bool IsAsciiSpace(Char c) {
  return c == Char(' ') || (c >= Char('\t') && c <= Char('\r'));
}

// `text` without its leading and trailing white space.
template <typename Char>
constexpr std::basic_string_view<Char> TrimAsciiSpace(std::basic_string_view<Char> text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The next word of `text` from `pos` on, white space around it left out; `pos` moves past
// it. Empty once only white space is left.
template <typename Char>
constexpr std::basic_string_view<Char> NextAsciiWord(std::basic_string_view<Char> text, std::size_t& pos) {
  while (pos < text.size() && IsAsciiSpace(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && !IsAsciiSpace(text[pos])) ++pos;
  return text.substr(start, pos - start);
}
