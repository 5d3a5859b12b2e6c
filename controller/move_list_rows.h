// The rows of the move list: a start row, a placeholder row when black moves first, then one
// row per ply of the shown line. The one place that knows how plies and rows match.
#pragma once

class CGameChess;

// The rows above the first move: 1, or 2 when black moves first.
int MoveListHeaderRows(const CGameChess& game);
// The row of ply; the start row for ply 0.
int MoveListRowOfPly(const CGameChess& game, int ply);
// The ply a row stands for; the rows above the first move stand for the start.
int PlyOfMoveListRow(const CGameChess& game, int row);
// The number a move is written with: red's first move and black's answer are move 1, and a
// game black opens starts with black's move 1.
int MoveNumberOfPly(const CGameChess& game, int ply);
