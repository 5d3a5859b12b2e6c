/*
 * Renders the flat icon glyphs. GlyphIcon makes a size-by-size canvas, scales the painter so a
 * 32-unit box fills it, sets a round-capped pen in the inks' line colour, then runs the glyph
 * callback, so each Draw function here works in 32-unit coordinates. Disabled derives a greyed
 * copy of a finished icon. DrawBook and DrawGear draw with whatever pen the caller set, while
 * DrawChip replaces it partway through.
 */
#include "glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "drawing.h"

using namespace palette;

QImage GlyphIcon(int size, const Inks& inks, const Glyph& draw) {
  QImage image = Canvas(size, size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // At size 48 the scale is 1.5, so the box's edge at 32 lands on pixel 48 and the 1.8-unit pen
  // below draws 2.7 pixels wide.
  painter.scale(size / 32.0, size / 32.0);
  painter.setPen(QPen(inks.line, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  draw(painter, inks);
  return image;
}

QImage Disabled(const QImage& icon) {
  // The copy holds 32-bit non-premultiplied pixels, which the loop rewrites in place through each
  // scanline, leaving the caller's image as it was.
  QImage image = icon.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(line[x]);
      // Opaque red (200, 42, 36) becomes grey 95 at alpha 127.
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
    }
  }
  return image;
}

void DrawBook(QPainter& painter) {
  // An open book: two pages curving up from the spine, on a coloured cover.
  painter.setBrush(kRed.darker(115));
  painter.drawPolygon(QPolygonF({{2, 9}, {16, 11}, {30, 9}, {30, 27}, {16, 29}, {2, 27}}));
  painter.setBrush(kPaper);
  for (int side : {-1, 1}) {
    QPainterPath page;
    page.moveTo(16, 9);
    page.quadTo(16 + side * 6, 4, 16 + side * 13, 6);
    page.lineTo(16 + side * 13, 24);
    page.quadTo(16 + side * 6, 22, 16, 27);
    page.closeSubpath();
    painter.drawPath(page);
    for (int line = 0; line < 3; ++line) {
      const double y = 11 + 4 * line;
      painter.drawLine(QPointF(16 + side * 3.5, y + 1), QPointF(16 + side * 10.5, y - 0.5));
    }
  }
}

void DrawGear(QPainter& painter) {
  constexpr int kTeeth = 8;
  QPainterPath gear;
  for (int i = 0; i < 2 * kTeeth; ++i) {
    // Alternating outer and inner arcs, each a tooth or a gap.
    const double a0 = i * std::numbers::pi / kTeeth, a1 = (i + 1) * std::numbers::pi / kTeeth;
    // Sixteen 22.5-degree arcs alternate between radius 14 and 10.5; the line from one arc's end
    // to the next arc's start draws each tooth's flank.
    const double r = i % 2 == 0 ? 14.0 : 10.5;
    const QPointF p0(16 + r * std::cos(a0), 16 + r * std::sin(a0)), p1(16 + r * std::cos(a1), 16 + r * std::sin(a1));
    i == 0 ? gear.moveTo(p0) : gear.lineTo(p0);
    gear.lineTo(p1);
  }
  gear.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(QPointF(16, 16), 4.5, 4.5);
  painter.setBrush(kGrey);
  painter.drawPath(gear.subtracted(hole));
}

void DrawChip(QPainter& painter, const QColor& disc) {
  for (int i = 0; i < 4; ++i) {
    const double at = 9.5 + 4.3 * i;
    painter.drawLine(QPointF(at, 2), QPointF(at, 30));
    painter.drawLine(QPointF(2, at), QPointF(30, at));
  }
  painter.setBrush(QColor(70, 76, 88));
  painter.drawRoundedRect(QRectF(6, 6, 20, 20), 2.5, 2.5);
  painter.setBrush(disc);
  painter.setPen(QPen(kPaper, 1.6));
  painter.drawEllipse(QPointF(16, 16), 6.5, 6.5);
}
