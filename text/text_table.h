#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// One interface text. The interface shows only `text`; `tip` and `extra` ride along from the stored form.
struct TextEntry {
  std::u16string text;
  std::u16string tip;
  std::u16string extra;

  bool operator==(const TextEntry&) const = default;
};

// Case-sensitive maps; std::less<> lets callers look up with literals without building a string.
using TextSection = std::map<std::u16string, TextEntry, std::less<>>;
using TextTable = std::map<std::u16string, TextSection, std::less<>>;

// Splits a stored text of the form text||tip||extra. A text with fewer than two non-empty parts is kept whole.
TextEntry MakeTextEntry(std::u16string_view stored);
