#include "draw_helpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

// Lines one device pixel wide fall on the pixels right of and below their points. Wider
// lines are centred on their points: odd widths move to pixel centres so that they cover
// whole pixels, as they would on a screen of normal density.
qreal CrispOffset(const QPainter& dc) {
  const int width = qMax(1, qRound(dc.pen().widthF()));
  const qreal deviceWidth = width * dc.deviceTransform().m11();
  if (deviceWidth <= 1.0) return 0.0;
  return width % 2 == 1 ? 0.5 : 0.0;
}

// Chinese numerals come from Qt's fallback to a CJK font.
QFont LabelFont() {
  QFont font(QStringLiteral("Courier"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(12);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

void DrawCrispPolyline(QPainter& dc, std::initializer_list<QPoint> points) {
  const qreal offset = CrispOffset(dc);
  QPolygonF polyline;
  polyline.reserve(static_cast<qsizetype>(points.size()));
  for (const QPoint& p : points) polyline << QPointF(p.x() + offset, p.y() + offset);
  dc.drawPolyline(polyline);
}

void DrawCrispLine(QPainter& dc, int x1, int y1, int x2, int y2) { DrawCrispPolyline(dc, {{x1, y1}, {x2, y2}}); }

void DrawSquareLine(QPainter& dc, int x1, int y1, int x2, int y2, int width) {
  const QPen previous = dc.pen();
  dc.setPen(QPen(QColor(0, 0, 255), width));
  DrawCrispLine(dc, x1, y1, x2, y2);
  dc.setPen(previous);
}

void DrawLabel(QPainter& dc, int x, int y, const QString& text) {
  const QFont previous = dc.font();
  const QPen previousPen = dc.pen();
  dc.setFont(LabelFont());
  const int ascent = QFontMetrics(dc.font(), dc.device()).ascent();
  dc.setPen(Qt::white);
  dc.drawText(QPoint(x + 1, y + 1 + ascent), text);
  dc.setPen(Qt::black);
  dc.drawText(QPoint(x, y + ascent), text);
  dc.setPen(previousPen);
  dc.setFont(previous);
}

void DrawArrow(QPainter& dc, int x1, int y1, int x2, int y2) {
  const double theta = std::atan2(double(y1 - y2), double(x1 - x2));
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const QPoint tip(x2, y2);
  const QPoint a(x2 + int(10 * c - 5 * s), y2 + int(10 * s + 5 * c));
  const QPoint b(x2 + int(10 * c + 5 * s), y2 + int(10 * s - 5 * c));
  DrawCrispLine(dc, x1, y1, x2, y2);
  DrawCrispPolyline(dc, {tip, a, b, tip});
}
