// Attack and move tables, filled once at start-up by InitBitTables and InitMoveTables.
#pragma once

#include "bitboard.h"

// Tables indexed by square use 128 entries per row; entries 90-127 hold the empty value.
inline constexpr int SQUARE_STRIDE = 128;

void InitBitTables();
void InitMoveTables();

namespace tables {
struct Data {
  int squareDistance[SQUARE_NB][SQUARE_NB];
  Square horseLeg[SQUARE_STRIDE][SQUARE_STRIDE];
  Square elephantEye[SQUARE_STRIDE][SQUARE_STRIDE];
  Bitboard stepAttacks[PIECE_NB][SQUARE_STRIDE];
  Bitboard pawnMoves[2][SQUARE_STRIDE];
  Bitboard between[SQUARE_STRIDE][SQUARE_STRIDE];
  Bitboard chariotFile[SQUARE_NB][1024];
  Bitboard chariotRank[SQUARE_NB][512];
  Bitboard cannonFile[SQUARE_NB][1024];
  Bitboard cannonRank[SQUARE_NB][512];
};

// Only the two start-up functions may write the tables; every other reader sees them const.
class Store {
 public:
  static const Data& Get() { return data; }

 private:
  friend void ::InitBitTables();
  friend void ::InitMoveTables();
  static Data data;
};

// Packs bits 0, 9, 18, 27 and 36 of a half into bits 0-4; the five partial products
// land on distinct bits, so the multiply never carries into the result.
constexpr unsigned PackFile(std::uint64_t half) {
  return unsigned(((half & 0x1008040201ULL) * 0x101010101ULL) >> 32) & 0x1F;
}

// Ranks 0-4 of the file in bits 0-4, ranks 9-5 in bits 5-9.
constexpr unsigned FileIndex(Bitboard occ, int file) {
  return PackFile(occ.lo >> file) | PackFile(occ.hi >> file) << 5;
}

// Files a-i of the square's rank in bits 0-8.
constexpr unsigned RankIndex(Bitboard occ, Square s) {
  int r = RankOf(s);
  return unsigned(r < 5 ? occ.lo >> (9 * r) : occ.hi >> (9 * (9 - r))) & 0x1FF;
}
}  // namespace tables

inline int SquareDistance(Square a, Square b) { return tables::Store::Get().squareDistance[a][b]; }
inline Square HorseLeg(Square from, Square to) { return tables::Store::Get().horseLeg[from][to]; }
inline Square ElephantEye(Square from, Square to) { return tables::Store::Get().elephantEye[from][to]; }
inline Bitboard StepAttacksBB(Piece code, Square s) { return tables::Store::Get().stepAttacks[code][s]; }
inline Bitboard PawnMovesBB(Color c, Square s) { return tables::Store::Get().pawnMoves[c][s]; }
inline Bitboard BetweenBB(Square a, Square b) { return tables::Store::Get().between[a][b]; }

// Every square up to and including the first piece met in each direction.
inline Bitboard ChariotAttacks(Square s, Bitboard occ) {
  const tables::Data& t = tables::Store::Get();
  return t.chariotFile[s][tables::FileIndex(occ, FileOf(s))] | t.chariotRank[s][tables::RankIndex(occ, s)];
}

// In each direction, the first piece beyond the first piece met (the screen).
inline Bitboard CannonCaptures(Square s, Bitboard occ) {
  const tables::Data& t = tables::Store::Get();
  return t.cannonFile[s][tables::FileIndex(occ, FileOf(s))] | t.cannonRank[s][tables::RankIndex(occ, s)];
}

// Elephants, advisors and kings never leave their half, so the half picks their row.
constexpr Color HalfOf(Square s) { return s < 45 ? RED : BLACK; }
