/*
 * Turns the slot list into a board array, starting from all EMPTY, and then into FEN for the side
 * given.
 */
#include "piece_slots.h"

#include "position.h"

std::string SlotSquaresToFen(const SlotSquares& squares, Color side) {
  std::array<std::uint8_t, SQUARE_NB> board;
  board.fill(EMPTY);
  for (int slot = 0; slot < PIECE_SLOT_NB; ++slot)
    if (squares[slot] != SQ_NONE) board[squares[slot]] = XqfPieceSlot[slot];
  return PositionToFen(board.data(), side);
}
