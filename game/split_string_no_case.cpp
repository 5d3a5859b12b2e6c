/*
 * Splits text at case-blind matches of a separator, keeping only the pieces that are not empty.
 */
#include "split_string_no_case.h"

#include "text_case.h"

int SplitStringNoCase(std::string_view text, std::string_view separator, std::vector<std::string>& pieces) {
  int appended = 0;
  auto append = [&](std::string_view piece) {
    // Empty pieces are dropped, as from adjacent separators or one at either end: "aXXb" split at
    // "x" gives a and b.
    if (piece.empty()) return;
    pieces.emplace_back(piece);
    ++appended;
  };
  // An empty separator keeps the whole text as one piece, or none if the text is empty too.
  if (separator.empty()) {
    append(text);
    return appended;
  }
  std::size_t start = 0;
  for (std::size_t at; (at = FindNoCase(text, separator, start)) != std::string_view::npos;
       start = at + separator.size())
    append(text.substr(start, at - start));
  append(text.substr(start));
  return appended;
}
