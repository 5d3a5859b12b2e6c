/*
 * Cuts text at separator characters and extracts the piece between two markers. The SplitString
 * template walks the text piece by piece and serves the char and char16_t overloads as well as
 * SplitLines. ExtractBetween finds the start marker without regard to case but the end marker
 * exactly.
 */
#include "split_text.h"

#include "text_case.h"

namespace {

template <typename Char>
int SplitStringOf(std::basic_string_view<Char> text, std::basic_string_view<Char> separators,
                  std::vector<std::basic_string<Char>>& list) {
  int count = 0;
  std::size_t pos = 0;
  // "a,,b," cut at "," gives "a" and "b": each step jumps past one separator, and empty pieces are
  // skipped.
  while (pos < text.size()) {
    std::size_t cut = text.find_first_of(separators, pos);
    if (cut == text.npos) cut = text.size();
    if (cut > pos) {
      // Pieces are appended, so earlier entries in `list` stay; the count covers only this call.
      list.emplace_back(text.substr(pos, cut - pos));
      ++count;
    }
    pos = cut + 1;
  }
  return count;
}

}  // namespace

int SplitString(std::string_view text, std::string_view separators, std::vector<std::string>& list) {
  return SplitStringOf(text, separators, list);
}
int SplitString(std::u16string_view text, std::u16string_view separators, std::vector<std::u16string>& list) {
  return SplitStringOf(text, separators, list);
}

int SplitLines(std::string_view text, std::vector<std::string>& list) { return SplitString(text, "\r\n", list); }
int SplitLines(std::u16string_view text, std::vector<std::u16string>& list) { return SplitString(text, u"\r\n", list); }

int ExtractBetween(std::string_view text, std::string_view start, std::string_view end, std::string& piece) {
  if (text.empty() || (start.empty() && end.empty())) return RC_EMPTY_ARGUMENT;
  std::size_t begin = 0;
  if (!start.empty()) {
    std::size_t found = FindNoCase(text, start);
    // A `start` that ends the text is treated as missing, even though the piece would be empty.
    if (found == text.npos || found + start.size() == text.size()) return RC_NOT_FOUND;
    begin = found + start.size();
  }
  std::size_t stop = text.size();
  if (!end.empty()) {
    stop = text.find(end, begin);
    if (stop == text.npos) return RC_NOT_FOUND;
  }
  piece.assign(text.substr(begin, stop - begin));
  // "Key=Value;" with start "key=" and end ";" gives piece "Value" and returns 4.
  return static_cast<int>(begin);
}
