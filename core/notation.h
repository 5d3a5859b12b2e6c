// Coordinate notation ("h2e2") and letter notation ("C2.5").
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ascii_space.h"
#include "position.h"

std::string SquareToText(Square s);
std::string MoveToIccs(Move m);
Move MoveFromIccs(std::string_view text);
// Piece letter of a code, empty for codes that name no piece.
std::string_view PieceLetterByCode(Piece code);
std::string MoveToLetterNotation(const CPosition& pos, Move m);
std::string IccsMovesToLetterNotation(const CPosition& pos, std::string_view moves);

// Longest line the converters play out.
inline constexpr int MAX_LINE_MOVES = 100;

// Plays the whitespace-separated coordinate moves of `text` on a copy of `pos`, at most
// MAX_LINE_MOVES of them, calling onMove(position before the move, move) for each. Tokens
// equal to "null" are skipped when skipNull is set. Returns false at the first token that
// is no playable move.
template <typename OnMove>
bool PlayIccsLine(const CPosition& pos, std::string_view text, bool skipNull, OnMove&& onMove) {
  CPosition copy(pos);
  std::array<CStateInfo, MAX_LINE_MOVES> states;
  int played = 0;
  std::size_t i = 0;
  while (played < MAX_LINE_MOVES) {
    std::string_view token = NextAsciiWord(text, i);
    if (token.empty()) break;
    if (skipNull && token == "null") continue;
    Move m = MoveFromIccs(token);
    if (!copy.IsLegalMove(m)) return false;
    onMove(static_cast<const CPosition&>(copy), m);
    DoLegalMove(copy, m, states[played++]);
  }
  return true;
}
