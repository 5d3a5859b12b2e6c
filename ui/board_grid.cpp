/*
 * Draws the board's lines, marks, frames and labels with antialiasing off, placing everything from
 * a BoardGeometry. DrawBoardGrid saves the painter, sets a 1-pixel black pen and runs the helpers
 * in a fixed order, restoring the painter at the end. The frame helpers set their own pens and
 * leave them set, so moving them earlier would change the pen the lines and marks get.
 */
#include "board_grid.h"

#include <QPainter>
#include <QString>

#include "draw_helpers.h"

namespace {

void DrawLines(QPainter& dc, const BoardGeometry& g) {
  const int c = g.cell;
  const int x0 = g.FirstX();
  const int y0 = g.FirstY();
  const int x8 = g.LastX();
  const int y9 = g.LastY();
  // All ten rank lines run the full width, and the two edge files the full height.
  for (int i = 0; i < 10; ++i) DrawCrispLine(dc, x0, y0 + i * c, x8, y0 + i * c);
  DrawCrispLine(dc, x0, y0, x0, y9);
  DrawCrispLine(dc, x8, y0, x8, y9);
  // The river leaves the inner file lines open.
  for (int i = 1; i < 8; ++i) {
    // Inner files stop at rank 4 and start again at rank 5, leaving the river open between them.
    DrawCrispLine(dc, x0 + i * c, y0, x0 + i * c, y0 + 4 * c);
    DrawCrispLine(dc, x0 + i * c, y0 + 5 * c, x0 + i * c, y9);
  }
  // The palace diagonals cross between files 3 and 5 over ranks 0 to 2 and 7 to 9.
  DrawCrispLine(dc, x0 + 3 * c, y0, x0 + 5 * c, y0 + 2 * c);
  DrawCrispLine(dc, x0 + 5 * c, y0, x0 + 3 * c, y0 + 2 * c);
  DrawCrispLine(dc, x0 + 3 * c, y0 + 7 * c, x0 + 5 * c, y0 + 9 * c);
  DrawCrispLine(dc, x0 + 5 * c, y0 + 7 * c, x0 + 3 * c, y0 + 9 * c);
}

// The pawn and cannon points; the board's edge files carry marks on their inner side only.
void DrawMarks(QPainter& dc, const BoardGeometry& g) {
  const int c = g.cell;
  const int x0 = g.FirstX();
  const int y0 = g.FirstY();
  // Ranks 3 and 6 are the pawn points; the edge files get marks on one side only, since the other
  // side is outside the grid.
  for (int k : {3, 6}) {
    const int y = y0 + k * c;
    DrawPositionMark(dc, x0, y, MARK_RIGHT, c);
    for (int i : {2, 4, 6}) DrawPositionMark(dc, x0 + i * c, y, MARK_BOTH, c);
    DrawPositionMark(dc, x0 + 8 * c, y, MARK_LEFT, c);
  }
  // The cannon points on files 1 and 7 of ranks 2 and 7.
  for (int k : {2, 7})
    for (int i : {1, 7}) DrawPositionMark(dc, x0 + i * c, y0 + k * c, MARK_BOTH, c);
}

void DrawPictureFrame(QPainter& dc, const BoardGeometry& g) {
  const int right = g.imageRight;
  const int bottom = g.imageBottom;
  // Dark on the right and bottom edges and light on the left and top edges give the picture a
  // raised look.
  dc.setPen(QPen(QColor(100, 100, 100), 2));
  DrawCrispPolyline(dc, {{right, 0}, {right, bottom}, {0, bottom}});
  dc.setPen(QPen(QColor(225, 225, 225), 2));
  DrawCrispPolyline(dc, {{0, bottom}, {0, 0}, {right, 0}});
}

// Digits number the files from black's right, Chinese numerals from red's right.
void DrawFileLabels(QPainter& dc, const BoardGeometry& g, BoardOrientation orientation) {
  static const QString kNumerals = QStringLiteral("一二三四五六七八九");
  const bool filesMirrored = MirrorsFiles(orientation);
  const bool ranksTurned = TurnsRanks(orientation);
  const int topY = g.marginY;
  const int bottomY = g.LastY() + (2 * g.cell) / 3;
  for (int i = 0; i < 9; ++i) {
    const int x = g.FirstX() + i * g.cell - g.cell / 4;
    // Maps the drawn column to the file with red at the bottom. Unmirrored, i = 0 gives n = 0, the
    // digit 1 and the numeral at index 8.
    const int n = filesMirrored ? 8 - i : i;  // the file's place with red at the bottom
    const QString digit = QString::number(n + 1);
    const QString numeral = kNumerals.mid(8 - n, 1);
    // When the ranks are turned, top and bottom labels swap, so each set stays on its own side.
    DrawLabel(dc, x, topY, ranksTurned ? numeral : digit);
    DrawLabel(dc, x, bottomY, ranksTurned ? digit : numeral);
  }
}

void DrawRankLabels(QPainter& dc, const BoardGeometry& g) {
  const int x = g.imageRight - g.cell / 2;
  // Rank 0 is labelled at the last line, rising to 9 at the first, 6 pixels above each line and
  // half a cell inside the picture's right edge.
  for (int i = 0; i < 10; ++i) DrawLabel(dc, x, g.LastY() - i * g.cell - 6, QString::number(i));
}

void DrawGridFrame(QPainter& dc, const BoardGeometry& g) {
  QPen pen(Qt::black, 3);
  // Miter joins keep the corners of the 3-pixel frame square instead of bevelled.
  pen.setJoinStyle(Qt::MiterJoin);
  dc.setPen(pen);
  // The thick frame runs 4 pixels outside the outer grid lines, clear of the 1-pixel lines.
  const int left = g.FirstX() - 4;
  const int top = g.FirstY() - 4;
  const int right = g.LastX() + 4;
  const int bottom = g.LastY() + 4;
  DrawCrispPolyline(dc, {{left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

}  // namespace

void DrawBoardGrid(QPainter& dc, const BoardGeometry& g, BoardOrientation orientation) {
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, false);
  dc.setPen(QPen(Qt::black, 1));
  DrawLines(dc, g);
  DrawMarks(dc, g);
  DrawPictureFrame(dc, g);
  DrawFileLabels(dc, g, orientation);
  DrawRankLabels(dc, g);
  DrawGridFrame(dc, g);
  dc.restore();
}

void DrawPositionMark(QPainter& dc, int x, int y, int sides, int cell) {
  // Arms are a fifth of a cell: piece size 36 gives a 37-pixel cell and 7-pixel arms.
  const int a = cell / 5;
  for (int side : {MARK_LEFT, MARK_RIGHT}) {
    if (!(sides & side)) continue;
    const int cx = side == MARK_LEFT ? x - 3 : x + 3;
    const int armX = side == MARK_LEFT ? cx - a : cx + a;
    // Each corner sits 3 pixels off the point on both axes, with one arm running outward along the
    // rank and the other away from it along the file.
    DrawCrispPolyline(dc, {{armX, y - 3}, {cx, y - 3}, {cx, y - 3 - a}});
    DrawCrispPolyline(dc, {{armX, y + 3}, {cx, y + 3}, {cx, y + 3 + a}});
  }
}
