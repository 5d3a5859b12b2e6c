// Squares and move lists written as text, for readable test tables.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "notation.h"
#include "position.h"

// The standard start position.
inline constexpr std::string_view kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// "e4" -> square; the test tables only hold valid names.
inline Square Sq(std::string_view name) { return MakeSquare(name[0] - 'a', name[1] - '0'); }

inline Bitboard Squares(std::initializer_list<std::string_view> names) {
  Bitboard b;
  for (auto n : names) b |= Sq(n);
  return b;
}

inline CPosition FromFen(std::string_view fen) {
  CPosition pos;
  pos.SetFen(fen);
  return pos;
}

// Legal moves as sorted coordinate texts.
inline std::vector<std::string> LegalMoveTexts(const CPosition& pos) {
  MoveEntry moves[MAX_MOVES];
  std::vector<std::string> texts;
  for (MoveEntry* e = moves, *end = pos.GenerateLegalMoves(moves); e != end; ++e) texts.push_back(MoveToIccs(e->move));
  std::sort(texts.begin(), texts.end());
  return texts;
}
