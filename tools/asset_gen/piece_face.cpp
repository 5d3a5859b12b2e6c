/*
 * Paints one piece in layers, back to front: the edge disc set slightly low, the gradient face set
 * slightly high, optional grain clipped to the face, the face outline, one or two rings, and the
 * name. Every length is a fraction of the box width, so one routine serves any cell size.
 * IvoryLook and WoodLook hand out references to function-local statics built on their first call.
 */
#include "piece_face.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

#include "drawing.h"
#include "noise.h"

namespace {

const QColor kRedInk(185, 22, 18);
const QColor kBlackInk(28, 26, 24);

// Thin darker streaks across the face, wavy like plain-sawn wood.
void DrawGrain(QPainter& painter, QPointF centre, double radius, const QColor& faceDark) {
  // Saving here lets the restore below drop the clip, so later strokes are not confined to the
  // disc.
  painter.save();
  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  painter.setClipPath(disc);
  QColor streak = faceDark.darker(125);
  const int lines = 14;
  for (int i = 0; i < lines; ++i) {
    // Fourteen streaks sit at the centres of fourteen equal bands across the diameter.
    const double y0 = centre.y() - radius + (2 * radius) * (i + 0.5) / lines;
    QPainterPath line;
    const int steps = 24;
    for (int k = 0; k <= steps; ++k) {
      const double x = centre.x() - radius + 2 * radius * k / steps;
      const double wave =
          radius * 0.06 * std::sin(x / radius * 3.1 + i * 1.7) + radius * 0.05 * (Hash01(i, k, 7) - 0.5);
      k == 0 ? line.moveTo(x, y0 + wave) : line.lineTo(x, y0 + wave);
    }
    streak.setAlphaF(0.18f + 0.22f * Hash01(i, 0, 11));
    painter.setPen(QPen(streak, radius * (0.012 + 0.02 * Hash01(i, 1, 13))));
    painter.drawPath(line);
  }
  painter.restore();
}

}  // namespace

const PieceLook& IvoryLook() {
  static const PieceLook look{
      QColor(252, 243, 218), QColor(226, 199, 146), QColor(158, 112, 58), QColor(74, 44, 18), false, false};
  return look;
}

const PieceLook& WoodLook() {
  static const PieceLook look{
      QColor(236, 196, 132), QColor(190, 134, 70), QColor(112, 66, 28), QColor(58, 32, 12), true, true};
  return look;
}

void DrawPiece(QPainter& painter, const QRectF& box, const QString& name, bool red, const PieceLook& look) {
  const double size = box.width();
  const double radius = size * 0.455;
  // In a 128-pixel cell the face rises 2.3 pixels and the edge drops 2.8, so about 5 pixels of the
  // edge show below the face.
  const QPointF face = box.center() - QPointF(0, size * 0.018);
  const QPointF side = box.center() + QPointF(0, size * 0.022);
  const QColor ink = red ? kRedInk : kBlackInk;

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(look.outline, size * 0.02));
  painter.setBrush(look.edge);
  painter.drawEllipse(side, radius, radius);

  // The gradient's centre is up and to the left of the face's centre, so that part of the face is
  // lightest.
  QRadialGradient light(face - QPointF(radius * 0.35, radius * 0.4), radius * 1.45);
  light.setColorAt(0, look.faceLight);
  light.setColorAt(1, look.faceDark);
  painter.setPen(Qt::NoPen);
  painter.setBrush(light);
  painter.drawEllipse(face, radius, radius);
  if (look.grain) DrawGrain(painter, face, radius, look.faceDark);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(look.outline, size * 0.02));
  painter.drawEllipse(face, radius, radius);

  if (look.engraved) {
    painter.setPen(QPen(ink, size * 0.014));
    painter.drawEllipse(face, radius * 0.88, radius * 0.88);
    painter.drawEllipse(face, radius * 0.82, radius * 0.82);
  } else {
    painter.setPen(QPen(ink, size * 0.024));
    painter.drawEllipse(face, radius * 0.84, radius * 0.84);
  }

  // Large and heavy, so that the name still reads when the piece is drawn 27 pixels wide.
  const QPainterPath glyph = CentredText(name, size * 0.56, face);
  const QPen stroke(ink, size * 0.026, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (look.engraved) {
    // A lighter lower-right rim reads as the cut's lit wall.
    painter.setPen(QPen(look.faceLight.lighter(104), stroke.widthF()));
    painter.setBrush(look.faceLight.lighter(104));
    // Drawn first and shifted down-right, this copy is covered by the glyph except for a thin
    // lower-right rim.
    painter.drawPath(glyph.translated(size * 0.012, size * 0.012));
  }
  painter.setPen(stroke);
  painter.setBrush(ink);
  painter.drawPath(glyph);
  painter.restore();
}
