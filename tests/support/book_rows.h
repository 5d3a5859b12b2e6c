// Book rows of the tests, with moves in coordinate notation, and limits that keep the tests
// of locked and endless books short.
#pragma once

#include <chrono>

#include "book_file.h"
#include "book_reader.h"
#include "book_square.h"
#include "notation.h"

inline BookRow Row(std::uint64_t key, const char* move, BookCell score, BookCell valid = 1) {
  return BookRow{.key = key, .move = BookMove(MoveFromIccs(move)), .score = score, .valid = valid};
}

// A row the program added: only key, move, score and mark are set.
inline BookRow Added(std::uint64_t key, const char* move, BookCell score, BookCell valid = 1) {
  BookRow row = Row(key, move, score, valid);
  row.redWins = row.draws = row.blackWins = std::nullopt;
  row.comment = std::nullopt;
  return row;
}

inline constexpr BookLimits kShortLimits{.busyWait = std::chrono::milliseconds(5),
                                         .runLimit = std::chrono::milliseconds(50),
                                         .retryAfter = std::chrono::milliseconds(0)};
