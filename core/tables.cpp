#include "tables.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

// Constant-initialized, so start-up code in other files may fill it before this file's own initializers run.
constinit tables::Data tables::Store::data{};

namespace {

struct Step {
  int df, dr;
};

constexpr Step kOrthogonal[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Step kDiagonal[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr Step kHorse[8] = {{1, 2}, {-1, 2}, {1, -2}, {-1, -2}, {2, 1}, {-2, 1}, {2, -1}, {-2, -1}};

Square Offset(Square s, Step d, int times = 1) {
  int f = FileOf(s) + d.df * times, r = RankOf(s) + d.dr * times;
  return IsOnBoard(f, r) ? MakeSquare(f, r) : SQ_NONE;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// Pawn steps of one colour from a square where such a pawn may stand.
Bitboard PawnSteps(Color c, Square s) {
  Bitboard b;
  if (!Contains(BB_PAWN_SQUARES[c], s)) return b;
  Square fwd = Offset(s, {0, c == RED ? 1 : -1});
  if (fwd != SQ_NONE) b |= fwd;
  bool crossed = c == RED ? RankOf(s) >= 5 : RankOf(s) <= 4;
  if (crossed)
    for (int df : {-1, 1})
      if (Square side = Offset(s, {df, 0}); side != SQ_NONE) b |= side;
  return b;
}

// Steps from a square in the given directions that stay inside the allowed set.
Bitboard Steps(Square s, const Step* dirs, int n, Bitboard allowed, int times = 1) {
  Bitboard b;
  for (int i = 0; i < n; ++i)
    if (Square t = Offset(s, dirs[i], times); t != SQ_NONE && Contains(allowed, t)) b |= t;
  return b;
}

// Walks a line of `len` cells from `pos`; bit i of `occ` marks cell i occupied.
// Returns the chariot reach and the cannon captures as cell masks.
void WalkLine(int pos, int len, unsigned occ, unsigned& chariot, unsigned& cannon) {
  chariot = cannon = 0;
  for (int dir : {-1, 1}) {
    bool screened = false;
    for (int i = pos + dir; i >= 0 && i < len; i += dir) {
      bool taken = occ >> i & 1;
      if (!screened) {
        chariot |= 1u << i;
        if (taken) screened = true;
      } else if (taken) {
        cannon |= 1u << i;
        break;
      }
    }
  }
}

void FillSlidingTables(tables::Data& tab) {
  for (Square s = 0; s < SQUARE_NB; ++s) {
    int f = FileOf(s), r = RankOf(s);
    // File index bit j is rank j for j < 5 and rank 9 - (j - 5) above.
    auto rankOfBit = [](int j) { return j < 5 ? j : 14 - j; };
    for (unsigned idx = 0; idx < 1024; ++idx) {
      unsigned byRank = 0;
      for (int j = 0; j < 10; ++j)
        if (idx >> j & 1) byRank |= 1u << rankOfBit(j);
      unsigned chariot, cannon;
      WalkLine(r, RANK_NB, byRank, chariot, cannon);
      Bitboard cb, nb;
      for (int rr = 0; rr < RANK_NB; ++rr) {
        if (chariot >> rr & 1) cb |= MakeSquare(f, rr);
        if (cannon >> rr & 1) nb |= MakeSquare(f, rr);
      }
      tab.chariotFile[s][idx] = cb;
      tab.cannonFile[s][idx] = nb;
    }
    for (unsigned idx = 0; idx < 512; ++idx) {
      unsigned chariot, cannon;
      WalkLine(f, FILE_NB, idx, chariot, cannon);
      Bitboard cb, nb;
      for (int ff = 0; ff < FILE_NB; ++ff) {
        if (chariot >> ff & 1) cb |= MakeSquare(ff, r);
        if (cannon >> ff & 1) nb |= MakeSquare(ff, r);
      }
      tab.chariotRank[s][idx] = cb;
      tab.cannonRank[s][idx] = nb;
    }
  }
}

void FillMoveTables(tables::Data& tab) {
  for (auto& row : tab.horseLeg)
    for (auto& e : row) e = SQ_NONE;
  for (auto& row : tab.elephantEye)
    for (auto& e : row) e = SQ_NONE;

  for (Square s = 0; s < SQUARE_NB; ++s) {
    for (const Step& d : kHorse) {
      Square t = Offset(s, d);
      if (t == SQ_NONE) continue;
      tab.horseLeg[s][t] = std::abs(d.dr) == 2 ? Offset(s, {0, Sign(d.dr)}) : Offset(s, {Sign(d.df), 0});
      tab.stepAttacks[MakePiece(RED, HORSE)][s] |= t;
      tab.stepAttacks[MakePiece(BLACK, HORSE)][s] |= t;
    }
    for (Color c : {RED, BLACK}) {
      if (Contains(BB_ELEPHANT_SQUARES[c], s)) {
        Bitboard to = Steps(s, kDiagonal, 4, BB_ELEPHANT_SQUARES[c], 2);
        tab.stepAttacks[MakePiece(c, ELEPHANT)][s] = to;
        for (Bitboard b = to; b;) {
          Square t = PopLsb128(b);
          tab.elephantEye[s][t] = MakeSquare((FileOf(s) + FileOf(t)) / 2, (RankOf(s) + RankOf(t)) / 2);
        }
      }
      if (Contains(BB_ADVISOR_SQUARES[c], s))
        tab.stepAttacks[MakePiece(c, ADVISOR)][s] = Steps(s, kDiagonal, 4, BB_ADVISOR_SQUARES[c]);
      if (Contains(BB_PALACE[c], s))
        tab.stepAttacks[MakePiece(c, KING)][s] = Steps(s, kOrthogonal, 4, BB_PALACE[c]);
      tab.pawnMoves[c][s] = PawnSteps(c, s);
    }
  }
  // The pawn rows are the reverse of the pawn moves: who attacks the square.
  for (Color c : {RED, BLACK})
    for (Square from = 0; from < SQUARE_NB; ++from)
      for (Bitboard b = tab.pawnMoves[c][from]; b;) tab.stepAttacks[MakePiece(c, PAWN)][PopLsb128(b)] |= from;

  for (Square a = 0; a < SQUARE_NB; ++a)
    for (Square b = 0; b < SQUARE_NB; ++b) {
      int df = FileOf(b) - FileOf(a), dr = RankOf(b) - RankOf(a);
      if (a == b || (df && dr)) continue;
      Step d{Sign(df), Sign(dr)};
      for (Square t = Offset(a, d); t != b; t = Offset(t, d)) tab.between[a][b] |= t;
    }
  FillSlidingTables(tab);
}

}  // namespace

void InitBitTables() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (Square a = 0; a < SQUARE_NB; ++a)
      for (Square b = 0; b < SQUARE_NB; ++b)
        tables::Store::data.squareDistance[a][b] =
            std::max(std::abs(RankOf(a) - RankOf(b)), std::abs(FileOf(a) - FileOf(b)));
  });
}

void InitMoveTables() {
  static std::once_flag once;
  std::call_once(once, [] { FillMoveTables(tables::Store::data); });
}
