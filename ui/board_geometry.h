// Where the board's lines, points and picture lie for one piece size, in logical pixels.
#pragma once

#include <QRect>

struct BoardGeometry {
  int pieceSize;
  int cell;  // distance between two neighbouring points
  int marginX;
  int marginY;
  int boardRight;  // the bounds of board clicks
  int boardBottom;
  int imageRight;  // the board picture covers (0, 0) to here
  int imageBottom;

  static constexpr BoardGeometry ForPieceSize(int p) {
    const int c = p + 1;
    const int m = p / 8;
    return {p, c, m, m, m + 9 * c, m + 10 * c, m + 10 * p + 9, m + 11 * p + 18};
  }

  constexpr QRect ImageRect() const { return {0, 0, imageRight, imageBottom}; }
  // The first and the last file and rank line.
  constexpr int FirstX() const { return marginX + cell; }
  constexpr int FirstY() const { return marginY + cell; }
  constexpr int LastX() const { return FirstX() + 8 * cell; }
  constexpr int LastY() const { return FirstY() + 9 * cell; }
};

// The piece size of the setting `boardsize`: 0 small, 1 (and anything unknown) middle,
// 2 big, 3 huge.
constexpr int PieceSizeOfBoardSize(int boardsize) {
  switch (boardsize) {
    case 0:
      return 27;
    case 2:
      return 45;
    case 3:
      return 64;
    default:
      return 36;
  }
}
