// What the book knows about one move of a position.
#pragma once

#include <map>
#include <string>

#include "types.h"

// Score of a move the user has just switched on.
inline constexpr int BOOK_SWITCHED_ON_SCORE = 999999;

struct BookEntry {
  int valid = 0;  // 0: not a book move or switched off
  int score = 0;  // weight in the book choice
  int redWins = 0;
  int draws = 0;
  int blackWins = 0;
  std::string comment;  // UTF-8
};

using BookMoveMap = std::map<Move, BookEntry>;
