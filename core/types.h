// Squares, sides, pieces and moves of the 9 x 10 board.
#pragma once

#include <cstdint>

// A square is rank * 9 + file: file 0-8 ('a'-'i'), rank 0-9 with rank 0 red's back rank.
using Square = int;
inline constexpr Square SQ_NONE = 90;
inline constexpr int SQUARE_NB = 90;
inline constexpr int FILE_NB = 9;
inline constexpr int RANK_NB = 10;
// The rank queries of the notation answer this when there is no such piece.
inline constexpr int RANK_NONE = 11;

enum Color : int { RED = 0, BLACK = 1, NO_COLOR = 2 };

constexpr Color operator~(Color c) { return Color(c ^ 1); }

enum PieceType : int { NO_PIECE_TYPE = 0, PAWN = 1, ELEPHANT, ADVISOR, HORSE, CANNON, CHARIOT, KING };

// A piece code is colour * 8 + type; 16 marks an empty square.
using Piece = std::uint8_t;
inline constexpr Piece EMPTY = 16;
inline constexpr int PIECE_NB = 16;

// Position of each FEN letter in this text is its piece code.
inline constexpr char FenPieceChars[] = " PBANCRK pbancrk";

constexpr Piece MakePiece(Color c, PieceType t) { return Piece(c * 8 + t); }
constexpr PieceType TypeOf(Piece p) { return PieceType(p & 7); }
constexpr Color ColorOf(Piece p) { return Color(p >> 3); }

constexpr int FileOf(Square s) { return s % 9; }
constexpr int RankOf(Square s) { return s / 9; }
constexpr Square MakeSquare(int file, int rank) { return rank * 9 + file; }
// Mirrors a square across the river; its own inverse.
constexpr Square FlipRank(Square s) { return (9 - RankOf(s)) * 9 + FileOf(s); }
constexpr bool IsOnBoard(int file, int rank) { return file >= 0 && file < 9 && rank >= 0 && rank < 10; }

// from | to << 8; the upper bits stay zero.
enum Move : std::uint32_t { MOVE_NONE = 0, MOVE_NULL = 0x0101 };

constexpr Square FromSquare(Move m) { return Square(m & 0xFF); }
constexpr Square ToSquare(Move m) { return Square((m >> 8) & 0xFF); }
constexpr Move MakeMove(Square from, Square to) { return Move(std::uint32_t(from) | std::uint32_t(to) << 8); }
