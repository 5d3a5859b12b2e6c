/*
 * Splits bytes at each newline, drops one trailing carriage return, and keeps the unfinished tail
 * in partial_ for the next Feed.
 */
#include "line_assembler.h"

std::vector<std::string> CLineAssembler::Feed(std::string_view bytes) {
  std::vector<std::string> lines;
  for (char c : bytes) {
    if (c == '\n') {
      if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
      lines.push_back(std::move(partial_));
      partial_.clear();
    } else if (partial_.size() == MAX_LINE) {
      lines.push_back(std::move(partial_));
      // The byte that overflows starts the next piece, so no byte is lost.
      partial_.assign(1, c);
    } else {
      partial_ += c;
    }
  }
  return lines;
}
