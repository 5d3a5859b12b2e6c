// The lines, marks, frames and labels of the board, drawn over the board picture.
#pragma once

#include "board_geometry.h"
#include "board_marks.h"

class QPainter;

enum PositionMarkSides { MARK_LEFT = 1, MARK_RIGHT = 2, MARK_BOTH = MARK_LEFT | MARK_RIGHT };

// The grid with the palace diagonals and the position marks, a frame around the picture,
// the file labels of the orientation, the rank labels and a thick frame around the grid.
void DrawBoardGrid(QPainter& dc, const BoardGeometry& g, BoardOrientation orientation);

// Corner marks around the point (x, y) with the painter's pen, 3 pixels away from it on both
// axes, with arms of a fifth of a cell.
void DrawPositionMark(QPainter& dc, int x, int y, int sides, int cell);
