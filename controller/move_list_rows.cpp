/*
 * Converts between ply numbers and move-list rows, and gives each ply its written move number.
 * Every function checks which side moves first at the root.
 */
#include "move_list_rows.h"

#include "game_chess.h"

namespace {

bool BlackFirst(const CGameChess& game) { return game.root.position.SideToMove() == BLACK; }

}  // namespace

int MoveListHeaderRows(const CGameChess& game) { return BlackFirst(game) ? 2 : 1; }

int MoveListRowOfPly(const CGameChess& game, int ply) { return ply == 0 ? 0 : ply + MoveListHeaderRows(game) - 1; }

int PlyOfMoveListRow(const CGameChess& game, int row) {
  const int header = MoveListHeaderRows(game);
  return row < header ? 0 : row - header + 1;
}

// If black moves first, plies 1, 2, 3 get numbers 1, 2, 2. If red moves first, they get 1, 1, 2.
int MoveNumberOfPly(const CGameChess& game, int ply) { return BlackFirst(game) ? (ply + 2) / 2 : (ply + 1) / 2; }
