#include "position.h"

// The candidate generators stay private to this file: they trust the position to hold both
// kings and lawful piece counts, which only GenerateLegalMoves makes sure of first.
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

Bitboard CannonDestinations(CannonMode mode, Square s, Bitboard occ) {
  switch (mode) {
    case CannonMode::Moves:
      return (ChariotAttacks(s, occ) & ~occ) | CannonCaptures(s, occ);
    case CannonMode::Captures:
      return CannonCaptures(s, occ);
    case CannonMode::Slides:
      break;
  }
  // Slides go to empty targets only, so the first piece met never passes the target mask.
  return ChariotAttacks(s, occ);
}

// Candidates of every piece group of `us` onto `target`, in the fixed group order.
MoveEntry* GenerateGroups(const CPosition& pos, MoveEntry* out, Bitboard target, CannonMode mode) {
  Color us = pos.SideToMove();
  Bitboard occ = pos.Occupied();
  auto forEach = [&](PieceType t, auto&& destinations) {
    out = EmitPieces(pos, out, MakePiece(us, t), target, destinations);
  };
  forEach(CHARIOT, [&](Square s) { return ChariotAttacks(s, occ); });
  forEach(CANNON, [&](Square s) { return CannonDestinations(mode, s, occ); });
  forEach(HORSE, [&](Square s) { return StepAttacksBB(MakePiece(RED, HORSE), s); });
  forEach(PAWN, [&](Square s) { return PawnMovesBB(us, s); });
  forEach(ADVISOR, [&](Square s) { return StepAttacksBB(MakePiece(HalfOf(s), ADVISOR), s); });
  forEach(ELEPHANT, [&](Square s) { return StepAttacksBB(MakePiece(HalfOf(s), ELEPHANT), s); });
  if (Square k = pos.KingSquare(us); k != SQ_NONE)
    out = Emit(out, k, StepAttacksBB(MakePiece(HalfOf(k), KING), k) & target);
  return out;
}

MoveEntry* GenerateAllMoves(const CPosition& pos, MoveEntry* out) {
  return GenerateGroups(pos, out, ~pos.Pieces(pos.SideToMove()), CannonMode::Moves);
}

// Moves of our own cannon screen off the checking line.
MoveEntry* GenerateScreenMoves(const CPosition& pos, MoveEntry* out, Square screen, Square checker, Square king) {
  Color us = pos.SideToMove();
  Bitboard occ = pos.Occupied();
  // Captures of any checker were listed already.
  Bitboard target = ~pos.Pieces(us) & ~BetweenBB(checker, king) & ~pos.Checkers();
  Bitboard to;
  switch (TypeOf(pos.PieceOn(screen))) {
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
      to = (ChariotAttacks(screen, occ) & ~occ) | (CannonCaptures(screen, occ) & pos.Pieces(~us));
      break;
    case CHARIOT:
      to = ChariotAttacks(screen, occ);
      break;
    default:
      break;
  }
  return Emit(out, screen, to & target);
}

MoveEntry* GenerateEvasions(const CPosition& pos, MoveEntry* out) {
  Color us = pos.SideToMove();
  Square k = pos.KingSquare(us);
  Bitboard checkers = pos.Checkers(), occ = pos.Occupied();
  Square c = Lsb128(checkers);

  out = Emit(out, k, StepAttacksBB(MakePiece(HalfOf(k), KING), k) & ~pos.Pieces(us) & ~checkers);
  out = GenerateGroups(pos, out, checkers, CannonMode::Captures);
  switch (TypeOf(pos.PieceOn(c))) {
    case CHARIOT:
      out = GenerateGroups(pos, out, BetweenBB(c, k) & ~occ, CannonMode::Slides);
      break;
    case CANNON: {
      out = GenerateGroups(pos, out, BetweenBB(c, k) & ~occ, CannonMode::Slides);
      Bitboard screen = BetweenBB(c, k) & occ;
      if (screen & pos.Pieces(us)) out = GenerateScreenMoves(pos, out, Lsb128(screen), c, k);
      break;
    }
    case HORSE:
      out = GenerateGroups(pos, out, SquareBB(HorseLeg(c, k)), CannonMode::Slides);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace

MoveEntry* CPosition::GenerateLegalMoves(MoveBuffer buf) const {
  MoveEntry* cur = buf.data();
  if (!HasLegalMaterial()) return cur;
  bool inCheck = !st->checkers.Empty();
  MoveEntry* end = inCheck ? GenerateEvasions(*this, cur) : GenerateAllMoves(*this, cur);
  // Out of check, our king can only be reached along its rank and file or by a horse
  // through a leg diagonal to it. A move that neither leaves those squares nor lands on
  // the lines needs only its own leg or eye tested.
  Square k = KingSquare(SideToMove());
  Bitboard lines = inCheck ? BB_FULL : ChariotAttacks(k, BB_EMPTY) | k;
  Bitboard exposed = lines | DiagonalNeighbours(k);
  while (cur != end) {
    Square from = FromSquare(cur->move), to = ToSquare(cur->move);
    bool legal = Contains(exposed, from) || Contains(lines, to) ? IsLegal(cur->move)
                                                                : !StepBlocked(TypeOf(board[from]), from, to);
    if (legal)
      ++cur;
    else
      cur->move = (--end)->move;
  }
  return end;
}
