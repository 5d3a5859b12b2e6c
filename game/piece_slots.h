// The 32 piece slots in which XQF and CBL files give a board: red's pieces, then black's,
// each side as chariot, horse, elephant, advisor, king, advisor, elephant, horse, chariot,
// two cannons and five pawns.
#pragma once

#include <array>
#include <string>

#include "types.h"

inline constexpr int PIECE_SLOT_NB = 32;

inline constexpr std::array<Piece, PIECE_SLOT_NB> XqfPieceSlot = {
    6, 4, 2, 3, 7, 3, 2, 4, 6, 5, 5, 1, 1, 1, 1, 1, 14, 12, 10, 11, 15, 11, 10, 12, 14, 13, 13, 9, 9, 9, 9, 9};

// One square per slot, SQ_NONE for a piece that is not on the board.
using SlotSquares = std::array<Square, PIECE_SLOT_NB>;

// The FEN of the board the slots describe; of two pieces on one square the later slot stays.
std::string SlotSquaresToFen(const SlotSquares& squares, Color side);
