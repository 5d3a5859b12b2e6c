// Counts the leaves of the legal-move tree; the last ply is counted, not made.
#pragma once

#include <cstdint>

#include "position.h"

inline std::uint64_t Perft(CPosition& pos, int depth) {
  MoveEntry moves[MAX_MOVES];
  MoveEntry* end = pos.GenerateLegalMoves(moves);
  if (depth <= 1) return depth == 1 ? std::uint64_t(end - moves) : 1;
  std::uint64_t nodes = 0;
  for (MoveEntry* e = moves; e != end; ++e) {
    CPosition next(pos);
    CStateInfo st;
    DoLegalMove(next, e->move, st);
    nodes += Perft(next, depth - 1);
  }
  return nodes;
}
