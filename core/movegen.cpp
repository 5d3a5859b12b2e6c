#include "position.h"

namespace {

enum class CannonMode { Moves, Captures, Slides };

Bitboard DiagonalNeighbours(Square s) {
  Bitboard b;
  for (int df : {-1, 1})
    for (int dr : {-1, 1})
      if (IsOnBoard(FileOf(s) + df, RankOf(s) + dr)) b |= MakeSquare(FileOf(s) + df, RankOf(s) + dr);
  return b;
}

inline MoveEntry* Emit(MoveEntry* out, Square from, Bitboard to) {
  while (to) {
    out->move = MakeMove(from, PopLsb128(to));
    ++out;
  }
  return out;
}

// One entry per destination of every piece of one code, in piece-list order.
template <typename Destinations>
MoveEntry* EmitPieces(const CPosition& pos, MoveEntry* out, Piece code, Bitboard target, Destinations&& destinations) {
  for (int i = 0, n = pos.PieceCount(code); i < n; ++i) {
    Square s = pos.PieceSquare(code, i);
    out = Emit(out, s, destinations(s) & target);
  }
  return out;
}

}  // namespace

// Candidates of every piece group of `us` onto `target`, in the fixed group order.
static MoveEntry* GenerateGroups(const CPosition& pos, MoveEntry* out, Bitboard target, CannonMode mode) {
  Color us = pos.SideToMove();
  Bitboard occ = pos.Occupied();
  auto forEach = [&](PieceType t, auto&& destinations) {
    out = EmitPieces(pos, out, MakePiece(us, t), target, destinations);
  };
  forEach(CHARIOT, [&](Square s) { return ChariotAttacks(s, occ); });
  switch (mode) {
    case CannonMode::Moves:
      out = pos.GenerateCannonMoves(out, us, target);
      break;
    case CannonMode::Captures:
      out = pos.GenerateCannonCapturesTo(out, us, target);
      break;
    case CannonMode::Slides:
      out = pos.GenerateCannonSlidesTo(out, us, target);
      break;
  }
  forEach(HORSE, [&](Square s) { return StepAttacksBB(MakePiece(RED, HORSE), s); });
  forEach(PAWN, [&](Square s) { return PawnMovesBB(us, s); });
  forEach(ADVISOR, [&](Square s) { return StepAttacksBB(MakePiece(HalfOf(s), ADVISOR), s); });
  forEach(ELEPHANT, [&](Square s) { return StepAttacksBB(MakePiece(HalfOf(s), ELEPHANT), s); });
  if (Square k = pos.KingSquare(us); k != SQ_NONE)
    out = Emit(out, k, StepAttacksBB(MakePiece(HalfOf(k), KING), k) & target);
  return out;
}

MoveEntry* CPosition::GenerateCannonMoves(MoveEntry* out, Color side, Bitboard target) const {
  Bitboard occ = Occupied();
  return EmitPieces(*this, out, MakePiece(side, CANNON), target,
                    [&](Square s) { return (ChariotAttacks(s, occ) & ~occ) | CannonCaptures(s, occ); });
}

MoveEntry* CPosition::GenerateCannonCapturesTo(MoveEntry* out, Color side, Bitboard target) const {
  Bitboard occ = Occupied();
  return EmitPieces(*this, out, MakePiece(side, CANNON), target, [&](Square s) { return CannonCaptures(s, occ); });
}

MoveEntry* CPosition::GenerateCannonSlidesTo(MoveEntry* out, Color side, Bitboard target) const {
  Bitboard occ = Occupied();
  return EmitPieces(*this, out, MakePiece(side, CANNON), target, [&](Square s) { return ChariotAttacks(s, occ); });
}

MoveEntry* CPosition::GenerateAllMoves(MoveEntry* out) const {
  return GenerateGroups(*this, out, ~Pieces(SideToMove()), CannonMode::Moves);
}

// Moves of our own cannon screen off the checking line.
MoveEntry* CPosition::GenerateScreenMoves(MoveEntry* out, Square screen, Square checker, Square king) const {
  Color us = SideToMove();
  Bitboard occ = Occupied();
  // Captures of any checker were listed already.
  Bitboard target = ~Pieces(us) & ~BetweenBB(checker, king) & ~st->checkers;
  Bitboard to;
  switch (TypeOf(board[screen])) {
    case PAWN:
      to = PawnMovesBB(us, screen);
      break;
    case ELEPHANT:
      to = StepAttacksBB(MakePiece(HalfOf(screen), ELEPHANT), screen);
      break;
    case ADVISOR:
      to = StepAttacksBB(MakePiece(HalfOf(screen), ADVISOR), screen);
      break;
    case HORSE:
      to = StepAttacksBB(MakePiece(RED, HORSE), screen);
      break;
    case CANNON:
      to = (ChariotAttacks(screen, occ) & ~occ) | (CannonCaptures(screen, occ) & Pieces(~us));
      break;
    case CHARIOT:
      to = ChariotAttacks(screen, occ);
      break;
    default:
      break;
  }
  return Emit(out, screen, to & target);
}

MoveEntry* CPosition::GenerateEvasions(MoveEntry* out) const {
  Color us = SideToMove();
  Square k = KingSquare(us);
  Bitboard checkers = st->checkers, occ = Occupied();
  Square c = Lsb128(checkers);

  out = Emit(out, k, StepAttacksBB(MakePiece(HalfOf(k), KING), k) & ~Pieces(us) & ~checkers);
  out = GenerateGroups(*this, out, checkers, CannonMode::Captures);
  switch (TypeOf(board[c])) {
    case CHARIOT:
      out = GenerateGroups(*this, out, BetweenBB(c, k) & ~occ, CannonMode::Slides);
      break;
    case CANNON: {
      out = GenerateGroups(*this, out, BetweenBB(c, k) & ~occ, CannonMode::Slides);
      Bitboard screen = BetweenBB(c, k) & occ;
      if (screen & Pieces(us)) out = GenerateScreenMoves(out, Lsb128(screen), c, k);
      break;
    }
    case HORSE:
      out = GenerateGroups(*this, out, SquareBB(HorseLeg(c, k)), CannonMode::Slides);
      break;
    default:
      break;
  }
  return out;
}

MoveEntry* CPosition::GenerateLegalMoves(MoveBuffer buf) const {
  MoveEntry* cur = buf.data();
  if (!HasLegalMaterial()) return cur;
  bool inCheck = !st->checkers.Empty();
  MoveEntry* end = inCheck ? GenerateEvasions(cur) : GenerateAllMoves(cur);
  // Out of check, our king can only be reached along its rank and file or by a horse
  // through a leg diagonal to it. A move that neither leaves those squares nor lands on
  // the lines needs only its own leg or eye tested.
  Square k = KingSquare(SideToMove());
  Bitboard lines = inCheck ? BB_FULL : ChariotAttacks(k, BB_EMPTY) | k;
  Bitboard exposed = lines | DiagonalNeighbours(k);
  while (cur != end) {
    Square from = FromSquare(cur->move), to = ToSquare(cur->move);
    bool legal;
    if (Contains(exposed, from) || Contains(lines, to)) {
      legal = IsLegal(cur->move);
    } else {
      PieceType pt = TypeOf(board[from]);
      legal = pt == HORSE      ? board[HorseLeg(from, to)] == EMPTY
              : pt == ELEPHANT ? board[ElephantEye(from, to)] == EMPTY
                               : true;
    }
    if (legal)
      ++cur;
    else
      cur->move = (--end)->move;
  }
  return end;
}
