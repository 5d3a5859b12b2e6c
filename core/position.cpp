/*
 * Keeps one Xiangqi position whose byte board, per-code piece lists with their reverse slot index,
 * and type and colour bitboards all name the same pieces. SetFen builds it through Clear and
 * PutPiece; IsPseudoLegal and then IsLegal filter a move. Before a move, CCheckInfo records where
 * the mover could check the enemy king; GivesCheck and DoMove use that record to find the checkers
 * without a full attack scan. DoMove points st at the caller's state record, so Checkers and
 * PlyCount read that record afterwards. BookkeepingAgrees and IsConsistent back the XQ_CHECK
 * assertions after each change.
 */
#include "position.h"

#include <algorithm>
#include <cstring>

#include "ascii_space.h"
#include "check.h"

void CPosition::Clear() {
  // Value-initialising zeroes counts, bitboards and sideToMove (RED); the board is then set to
  // EMPTY, because a zero byte would read as piece code 0, not as an empty square.
  PositionValue::operator=({});
  std::ranges::fill(board, EMPTY);
  for (auto& list : pieceList) std::ranges::fill(list, SQ_NONE);
  rootState = CStateInfo{};
  st = &rootState;
}

void CPosition::PutPiece(Piece code, Square s) {
  XQ_CHECK(s >= 0 && s < SQUARE_NB && code < PIECE_NB && TypeOf(code) != NO_PIECE_TYPE);
  XQ_CHECK(board[s] == EMPTY && pieceCount[code] < 8);
  board[s] = code;
  // pieceIndex records the slot so that DoMove can remove a captured piece from its list without
  // searching.
  pieceIndex[s] = pieceCount[code];
  pieceList[code][pieceCount[code]++] = s;
  byTypeBB[0] |= s;
  byTypeBB[TypeOf(code)] |= s;
  byColorBB[ColorOf(code)] |= s;
  // Set-up goes square by square: kings, counts and checkers are judged only once it is done.
  XQ_CHECK(BookkeepingAgrees());
}

bool CPosition::SetFen(std::string_view fen) {
  Clear();
  std::size_t i = 0;
  // After a full row the square is one past that row's end, so '/' subtracts 18: 81 + 9 = 90, then
  // 90 - 18 = 72, the left square of the next rank down.
  int square = 81;  // a9, the top-left square as red sees the board
  int rows = 0, width = 0;
  bool any = false;
  auto fail = [this] {
    Clear();
    return false;
  };
  for (; i < fen.size(); ++i) {
    char ch = fen[i];
    // The first whitespace ends the board field, and i steps past it so that fen[i] is the side
    // letter.
    if (IsAsciiSpace(ch)) {
      ++i;
      break;
    }
    if (ch >= '0' && ch <= '9') {
      square += ch - '0';
      width += ch - '0';
      any = true;
    } else if (ch == '/') {
      // A row must fill exactly nine squares before the next one starts.
      if (width != FILE_NB || ++rows >= RANK_NB) return fail();
      square -= 18;
      width = 0;
    } else if (const char* p = std::strchr(FenPieceChars, ch); ch != ' ' && ch != '\0' && p) {
      Piece code = Piece(p - FenPieceChars);
      // Testing before PutPiece lets a ninth piece of one code or an overlong row fail cleanly
      // instead of tripping PutPiece's checks.
      if (width >= FILE_NB || pieceCount[code] >= 8) return fail();
      PutPiece(code, square++);
      ++width;
      any = true;
    } else {
      continue;  // stray characters are skipped
    }
    // A digit can overrun a row: "55" gives width 10 and fails, while "54" gives 9.
    if (width > FILE_NB) return fail();
  }
  // A board field with no digits, pieces or slashes passes and leaves the cleared position; any
  // other field needs exactly ten rows of nine.
  if (any || rows) {
    if (rows != RANK_NB - 1 || width != FILE_NB) return fail();
  }
  // Any side letter but 'b' leaves red to move.
  if (i < fen.size() && fen[i] == 'b') sideToMove = BLACK;
  // With no king of the side to move, for example on an empty board, checkers stay empty.
  if (Square k = KingSquare(SideToMove()); k != SQ_NONE) st->checkers = AttackersOfSideTo(k, ~SideToMove());
  XQ_CHECK(BookkeepingAgrees());
  return true;
}

// Codes of EMPTY or above count as empty squares; a rank holds at most nine, so each run fits one
// digit.
std::string PositionToFen(const std::uint8_t* board, int side) {
  std::string fen;
  for (int r = RANK_NB - 1; r >= 0; --r) {
    int empty = 0;
    for (int f = 0; f < FILE_NB; ++f) {
      Piece p = board[MakeSquare(f, r)];
      if (p == EMPTY || p >= PIECE_NB) {
        ++empty;
        continue;
      }
      if (empty) fen += char('0' + empty);
      empty = 0;
      fen += FenPieceChars[p];
    }
    if (empty) fen += char('0' + empty);
    if (r) fen += '/';
  }
  fen += side == 1 ? " b " : " w ";
  fen += "- - 0 1";
  return fen;
}

std::string CPosition::GetFen() const { return PositionToFen(board, sideToMove); }

void CPosition::CopyFrom(const CPosition& src) {
  PositionValue::operator=(src);
  // Copying *src.st rather than src.rootState keeps the source's current checkers and ply count,
  // while the copy points at its own record.
  rootState = *src.st;
  st = &rootState;
}

bool CPosition::KingsFacing() const {
  Square r = KingSquare(RED), b = KingSquare(BLACK);
  return r != SQ_NONE && b != SQ_NONE && FileOf(r) == FileOf(b) && (BetweenBB(r, b) & Occupied()).Empty();
}

// The horse steps from s are the squares from which a horse reaches s, since every step has its
// reverse; each leg is tested for the step from h towards s.
Bitboard CPosition::HorseAttackersTo(Square s, Bitboard occ, Bitboard horses) const {
  Bitboard result;
  for (Bitboard b = StepAttacksBB(MakePiece(RED, HORSE), s) & horses; b;) {
    Square h = PopLsb128(b);
    if (!Contains(occ, HorseLeg(h, s))) result |= h;
  }
  return result;
}

Bitboard CPosition::AttackersToOccupied(Square s, Bitboard occ) const {
  Bitboard a = (CannonCaptures(s, occ) & byTypeBB[CANNON]) | (ChariotAttacks(s, occ) & byTypeBB[CHARIOT]) |
               HorseAttackersTo(s, occ, byTypeBB[HORSE]) |
               (StepAttacksBB(MakePiece(RED, PAWN), s) & Pieces(RED, PAWN)) |
               (StepAttacksBB(MakePiece(BLACK, PAWN), s) & Pieces(BLACK, PAWN));
  // Masking with occ drops a piece whose square occ has cleared, such as a mover's origin in
  // IsLegal.
  return a & occ;
}

Bitboard CPosition::AttackersOfSideTo(Square s, Color c) const {
  return AttackersToOccupied(s, Occupied()) & byColorBB[c];
}

bool CPosition::HasLegalMaterial() const {
  for (Color c : {RED, BLACK}) {
    if (pieceCount[MakePiece(c, KING)] != 1 || pieceCount[MakePiece(c, PAWN)] > 5) return false;
    for (PieceType t : {ELEPHANT, ADVISOR, HORSE, CANNON, CHARIOT})
      if (pieceCount[MakePiece(c, t)] > 2) return false;
  }
  return true;
}

bool CPosition::BookkeepingAgrees() const {
  // Red and black must not overlap, and together they must be the occupancy.
  if ((byColorBB[RED] & byColorBB[BLACK]) || (byColorBB[RED] | byColorBB[BLACK]) != byTypeBB[0]) return false;
  Bitboard typed;
  for (int t = PAWN; t <= KING; ++t) {
    if (byTypeBB[t] & typed) return false;
    typed |= byTypeBB[t];
  }
  if (typed != byTypeBB[0]) return false;
  for (Piece code = 0; code < PIECE_NB; ++code) {
    int n = pieceCount[code];
    bool real = TypeOf(code) != NO_PIECE_TYPE;
    if (n < 0 || n > 8 || (real ? n != PopCount128(Pieces(ColorOf(code), TypeOf(code))) : n != 0)) return false;
    for (int slot = 0; slot < 8; ++slot) {
      Square s = pieceList[code][slot];
      // Slots from the count up hold SQ_NONE; each used slot names a board square with that code
      // and a matching pieceIndex.
      if (slot >= n ? s != SQ_NONE : s < 0 || s >= SQUARE_NB || board[s] != code || pieceIndex[s] != slot) return false;
    }
  }
  for (Square s = 0; s < SQUARE_NB; ++s) {
    Piece p = board[s];
    bool listed = p < PIECE_NB && Contains(Pieces(ColorOf(p), TypeOf(p)), s);
    if (p == EMPTY ? Contains(byTypeBB[0], s) : !listed) return false;
  }
  return true;
}

bool CPosition::IsConsistent() const {
  if (sideToMove != RED && sideToMove != BLACK) return false;
  // Once the board and the lists agree, the counts speak for the board: one king a side.
  if (!BookkeepingAgrees() || !HasLegalMaterial()) return false;
  if (KingsFacing()) return false;
  // The side not to move may not be in check, since the mover could take its king.
  if (AttackersOfSideTo(KingSquare(~SideToMove()), SideToMove())) return false;
  for (Color c : {RED, BLACK}) {
    if (Pieces(c, PAWN) & ~BB_PAWN_SQUARES[c]) return false;
    if (Pieces(c, ELEPHANT) & ~BB_ELEPHANT_SQUARES[c]) return false;
    if (Pieces(c, ADVISOR) & ~BB_ADVISOR_SQUARES[c]) return false;
    if (Pieces(c, KING) & ~BB_PALACE[c]) return false;
  }
  return true;
}

bool CPosition::IsPseudoLegal(Move m) const {
  Square from = FromSquare(m), to = ToSquare(m);
  // Bits above 16 and squares of 90 or more, SQ_NONE among them, are refused before the board is
  // read.
  if (m >> 16 || from >= SQUARE_NB || to >= SQUARE_NB) return false;
  Piece pc = board[from];
  if (pc == EMPTY || ColorOf(pc) != SideToMove()) return false;
  if (board[to] != EMPTY && ColorOf(board[to]) == SideToMove()) return false;
  switch (TypeOf(pc)) {
    case CHARIOT:
      return Contains(ChariotAttacks(from, Occupied()), to);
    case CANNON:
      // A square on a cannon's open line is a plain move; the same line does not reach captures.
      if (Contains(ChariotAttacks(from, Occupied()), to)) return board[to] == EMPTY;
      return board[to] != EMPTY && Contains(CannonCaptures(from, Occupied()), to);
    case PAWN:
      return Contains(PawnMovesBB(SideToMove(), from), to);
    default:
      // Horse and elephant steps here ignore blocking, which IsLegal tests through StepBlocked.
      return Contains(StepAttacksBB(pc, from), to);
  }
}

bool CPosition::IsLegal(Move m) const {
  Square from = FromSquare(m), to = ToSquare(m);
  Color us = SideToMove();
  PieceType pt = TypeOf(board[from]);
  // IsLegal assumes IsPseudoLegal already passed, so from holds a piece of the side to move.
  if (StepBlocked(pt, from, to)) return false;
  Square ksq = pt == KING ? to : KingSquare(us);
  Square theirKing = KingSquare(~us);
  if (ksq == SQ_NONE || theirKing == SQ_NONE) return false;
  // The occupancy after the move: from cleared and to set, which is already set on a capture.
  Bitboard occ = (Occupied() ^ from) | to;
  // A king move or a lifted screen may leave the two kings facing on an open file.
  if (FileOf(ksq) == FileOf(theirKing) && (BetweenBB(ksq, theirKing) & occ).Empty()) return false;
  // Masking out `to` keeps a captured piece from counting as an attacker.
  return (AttackersToOccupied(ksq, occ) & byColorBB[~us] & AllButBB(to)).Empty();
}

// Up to two horses whose leg towards the king holds one of our pieces, and up to two chariots
// screened by exactly one piece of ours, are discovered-check candidates; checkSquares marks where
// our pawn, horse or chariot would check directly.
CCheckInfo::CCheckInfo(const CPosition& pos) {
  Color us = pos.SideToMove();
  Square k = pos.KingSquare(~us);
  kingSquare = k;
  if (k == SQ_NONE) return;
  Bitboard occ = pos.Occupied(), ours = pos.Pieces(us);

  int n = 0;
  for (Bitboard b = StepAttacksBB(MakePiece(us, HORSE), k) & pos.Pieces(us, HORSE); b && n < 2;) {
    Square h = PopLsb128(b);
    Square leg = HorseLeg(h, k);
    if (Contains(ours, leg)) {
      horseSquares[n] = h;
      horseLegBlockers[n++] = SquareBB(leg);
    }
  }
  n = 0;
  for (Bitboard b = pos.Pieces(us, CHARIOT); b && n < 2;) {
    Square c = PopLsb128(b);
    Bitboard between = BetweenBB(c, k) & occ;
    if (ExactlyOne(between) && (between & ours)) {
      chariotSquares[n] = c;
      chariotBlockers[n++] = between;
    }
  }
  checkSquares[PAWN] = StepAttacksBB(MakePiece(us, PAWN), k);
  for (Bitboard b = StepAttacksBB(MakePiece(us, HORSE), k); b;) {
    Square s = PopLsb128(b);
    if (!Contains(occ, HorseLeg(s, k))) checkSquares[HORSE] |= s;
  }
  checkSquares[CHARIOT] = ChariotAttacks(k, occ);
}

// Returns 1 for a direct check, 2 for a discovered one, 0 for none.
int CPosition::GivesCheck(Move m, const CCheckInfo& ci) const {
  Square from = FromSquare(m), to = ToSquare(m), k = ci.kingSquare;
  if (k == SQ_NONE) return 0;
  Color us = SideToMove();
  PieceType pt = TypeOf(board[from]);
  // The cannon's checkSquares entry is never filled, so cannons are judged by their screens below.
  if (pt != CANNON && Contains(ci.checkSquares[pt], to)) return 1;

  Bitboard occ = (Occupied() ^ from) | to;
  const auto& cannons = pieceList[MakePiece(us, CANNON)];
  // For example, with a cannon on e0, the king on e9 and only the moved piece between them, the
  // line has exactly one piece and the cannon checks.
  auto screened = [&](Square c) { return c != SQ_NONE && ExactlyOne(BetweenBB(c, k) & occ); };
  if (pt != CANNON) {
    if (screened(cannons[0]) || screened(cannons[1])) return 2;
  } else {
    if (screened(to)) return 1;
    if (screened(cannons[0] == from ? cannons[1] : cannons[0])) return 2;
  }
  for (int i = 0; i < 2; ++i) {
    if (Contains(ci.horseLegBlockers[i], from)) return 2;
    // A chariot blocker that moves along the line towards the king still blocks it.
    if (Contains(ci.chariotBlockers[i], from) && !Contains(BetweenBB(ci.chariotSquares[i], k), to)) return 2;
  }
  return 0;
}

// ci must be built from this position before the move; when givesCheck is false the new record
// keeps empty checkers.
void CPosition::DoMove(Move m, CStateInfo& newSt, const CCheckInfo& ci, bool givesCheck) {
  XQ_CHECK(IsLegalMove(m));
  // A valid position stays valid, and its checkers are then exactly the attackers of the king.
  const bool wasValid = kCoreChecks && IsConsistent();
  Square from = FromSquare(m), to = ToSquare(m);
  Color us = SideToMove(), them = ~us;
  Piece pc = board[from], captured = board[to];

  newSt.plyCount = st->plyCount + 1;
  newSt.capturedType = captured == EMPTY ? 0 : TypeOf(captured);
  newSt.checkers = BB_EMPTY;
  st = &newSt;

  if (captured != EMPTY) {
    byTypeBB[0] ^= to;
    byTypeBB[TypeOf(captured)] ^= to;
    byColorBB[them] ^= to;
    // The last listed piece of the captured code fills the freed slot: with slots 0-2 filled and
    // slot 0 captured, slot 2's square moves to slot 0 and slot 2 becomes SQ_NONE.
    int last = --pieceCount[captured];
    Square moved = pieceList[captured][last];
    int slot = pieceIndex[to];
    pieceList[captured][slot] = moved;
    pieceIndex[moved] = slot;
    pieceList[captured][last] = SQ_NONE;
  }

  Bitboard fromTo = SquareBB(from) | SquareBB(to);
  byTypeBB[0] ^= from;
  // A capture has already cleared the bit on `to`, so |= sets it in both cases.
  byTypeBB[0] |= to;
  byTypeBB[TypeOf(pc)] ^= fromTo;
  byColorBB[us] ^= fromTo;
  board[to] = pc;
  board[from] = EMPTY;
  pieceIndex[to] = pieceIndex[from];
  pieceList[pc][pieceIndex[to]] = to;

  if (givesCheck) {
    Square k = ci.kingSquare;
    Bitboard occ = Occupied();
    Bitboard checkers;
    if (TypeOf(pc) != CANNON && Contains(ci.checkSquares[TypeOf(pc)], to)) checkers |= to;
    for (int i = 0; i < 2; ++i) {
      if (ci.horseSquares[i] != SQ_NONE && Contains(ci.horseLegBlockers[i], from)) checkers |= ci.horseSquares[i];
      if (ci.chariotSquares[i] != SQ_NONE && Contains(ci.chariotBlockers[i], from) &&
          !Contains(BetweenBB(ci.chariotSquares[i], k), to))
        checkers |= ci.chariotSquares[i];
      // The piece list already shows a moved cannon on `to`, so each cannon is tested against the
      // new occupancy.
      Square c = pieceList[MakePiece(us, CANNON)][i];
      if (c != SQ_NONE && ExactlyOne(BetweenBB(c, k) & occ)) checkers |= c;
    }
    st->checkers = checkers;
  }
  sideToMove = them;
  XQ_CHECK(wasValid ? IsConsistent() && st->checkers == AttackersOfSideTo(KingSquare(them), us) : BookkeepingAgrees());
}

void DoLegalMove(CPosition& pos, Move m, CStateInfo& newSt) {
  // CCheckInfo reads the enemy king and blockers of the position before the move, so it is built
  // first.
  CCheckInfo ci(pos);
  pos.DoMove(m, newSt, ci, pos.GivesCheck(m, ci) != 0);
}

bool DoMoveIfLegal(CPosition& pos, Move m, CStateInfo& newSt) {
  if (!pos.IsLegalMove(m)) return false;
  DoLegalMove(pos, m, newSt);
  return true;
}
