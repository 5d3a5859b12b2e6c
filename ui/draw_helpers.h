// Lines, labels and arrows of the board, drawn with any QPainter in logical pixels.
#pragma once

#include <QPoint>
#include <QString>

#include <initializer_list>

class QPainter;

// A polyline with the painter's pen, its points put where the pen covers whole pixels
// (pixel centres for odd widths), so that lines stay crisp at any device pixel ratio.
void DrawCrispPolyline(QPainter& dc, std::initializer_list<QPoint> points);
void DrawCrispLine(QPainter& dc, int x1, int y1, int x2, int y2);

// A blue line of the given width; the painter's pen is kept.
void DrawSquareLine(QPainter& dc, int x1, int y1, int x2, int y2, int width);

// The text with its top-left corner at (x, y): white one pixel down and right, then black.
void DrawLabel(QPainter& dc, int x, int y, const QString& text);

// With the painter's pen: the shaft to the tip (x2, y2) and the outline of a head reaching
// 10 pixels back along the shaft and 5 to each side.
void DrawArrow(QPainter& dc, int x1, int y1, int x2, int y2);
