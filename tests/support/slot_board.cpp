/*
 * Puts each piece of the FEN, scanning squares upwards, into the first free slot whose
 * XqfPieceSlot code matches it. Unmatched slots stay SQ_NONE.
 */
#include "slot_board.h"

#include "position.h"

SlotSquares SlotsFromFen(std::string_view fen) {
  CPosition pos;
  pos.SetFen(fen);
  SlotSquares squares;
  squares.fill(SQ_NONE);
  for (Square s = 0; s < SQUARE_NB; ++s) {
    Piece p = pos.PieceOn(s);
    if (p == EMPTY) continue;
    for (int slot = 0; slot < PIECE_SLOT_NB; ++slot)
      if (XqfPieceSlot[slot] == p && squares[slot] == SQ_NONE) {
        squares[slot] = s;
        break;
      }
  }
  return squares;
}
