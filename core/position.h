// One Xiangqi position: byte board, piece lists and bitboards kept in step.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bitboard.h"
#include "tables.h"

// Facts of the move that led to a position; records are owned by the caller of DoMove.
struct CStateInfo {
  std::int32_t plyCount = 0;
  Bitboard checkers;
  std::uint8_t capturedType = 0;
};

class CPosition;

// Where the side to move would give check, built just before one of its moves.
struct CCheckInfo {
  explicit CCheckInfo(const CPosition& pos);

  Square horseSquares[2] = {SQ_NONE, SQ_NONE};
  Square chariotSquares[2] = {SQ_NONE, SQ_NONE};
  Square kingSquare = SQ_NONE;
  Bitboard horseLegBlockers[2];
  Bitboard chariotBlockers[2];
  Bitboard checkSquares[8];
};

struct MoveEntry {
  Move move;
  std::int32_t value;
};

// Room for every candidate of a position whose piece counts are legal: no piece is listed
// twice except the king, whose block steps may repeat its four plain steps.
inline constexpr int MAX_MOVES = 128;
using MoveBuffer = std::span<MoveEntry, MAX_MOVES>;

struct PiecesOnFile {
  int count = 0;
  int ranks[10] = {};
};

// Everything of a position but its link to the state record; a copy copies this part whole.
// Byte-wide lists keep a position small: every game node copies one.
struct PositionValue {
  std::uint8_t board[SQUARE_NB];
  std::int8_t pieceCount[PIECE_NB];
  std::int8_t pieceList[PIECE_NB][8];
  std::int8_t pieceIndex[SQUARE_NB];
  std::int32_t sideToMove;
  Bitboard byTypeBB[8];
  Bitboard byColorBB[2];
};

class CPosition : private PositionValue {
 public:
  CPosition() { Clear(); }
  // Copies own their state record, so moves on a copy never write into the source's.
  CPosition(const CPosition& other) : PositionValue(other), rootState(*other.st), st(&rootState) {}
  CPosition& operator=(const CPosition& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  void Clear();
  void PutPiece(Piece code, Square s);
  bool SetFen(std::string_view fen);
  std::string GetFen() const;
  void CopyFrom(const CPosition& src);
  bool IsConsistent() const;

  Bitboard AttackersOfSideTo(Square s, Color c) const;
  Bitboard AttackersToOccupied(Square s, Bitboard occ) const;
  bool KingsFacing() const;

  bool IsPseudoLegal(Move m) const;
  bool IsLegal(Move m) const;
  bool IsLegalMove(Move m) const { return IsPseudoLegal(m) && IsLegal(m); }
  int GivesCheck(Move m, const CCheckInfo& ci) const;
  void DoMove(Move m, CStateInfo& newSt, const CCheckInfo& ci, bool givesCheck);

  MoveEntry* GenerateLegalMoves(MoveBuffer buf) const;

  PiecesOnFile RanksOnFile(Color c, PieceType t, int file) const;
  int RankOfPieceOnFile(Color c, PieceType t, int file) const;
  int RankOfFrontPieceOnFile(Color c, PieceType t, int file) const;
  int RankOfMiddlePieceOnFile(Color c, PieceType t, int file) const;
  int RankOfRearPieceOnFile(Color c, PieceType t, int file) const;

  Piece PieceOn(Square s) const { return board[s]; }
  Color SideToMove() const { return Color(sideToMove); }
  Square KingSquare(Color c) const { return pieceList[MakePiece(c, KING)][0]; }
  int PieceCount(Piece code) const { return pieceCount[code]; }
  Square PieceSquare(Piece code, int slot) const { return pieceList[code][slot]; }
  Bitboard Occupied() const { return byTypeBB[0]; }
  Bitboard Pieces(Color c) const { return byColorBB[c]; }
  Bitboard Pieces(PieceType t) const { return byTypeBB[t]; }
  Bitboard Pieces(Color c, PieceType t) const { return byColorBB[c] & byTypeBB[t]; }
  const CStateInfo& State() const { return *st; }
  Bitboard Checkers() const { return st->checkers; }
  int PlyCount() const { return st->plyCount; }
  const std::uint8_t* Board() const { return board; }

 private:
  Bitboard HorseAttackersTo(Square s, Bitboard occ, Bitboard horses) const;
  // Piece counts within the rules and both kings present: the precondition of generation.
  bool HasLegalMaterial() const;
  // Board, piece lists and bitboards name the same pieces.
  bool BookkeepingAgrees() const;
  // A horse step with its leg taken or an elephant step with its eye taken.
  bool StepBlocked(PieceType pt, Square from, Square to) const {
    return pt == HORSE ? board[HorseLeg(from, to)] != EMPTY : pt == ELEPHANT && board[ElephantEye(from, to)] != EMPTY;
  }

  CStateInfo rootState;
  CStateInfo* st;
};

// FEN text of any board of 90 piece codes.
std::string PositionToFen(const std::uint8_t* board, int side);

// Makes a move that passed IsLegalMove, with its check information.
void DoLegalMove(CPosition& pos, Move m, CStateInfo& newSt);
// Tests a move and makes it in the one calling order every caller follows.
bool DoMoveIfLegal(CPosition& pos, Move m, CStateInfo& newSt);
