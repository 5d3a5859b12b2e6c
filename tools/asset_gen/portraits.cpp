// The arena's ten opponents, one painted opera mask a level: each face colour, mark and
// headdress differs, and the level's number sits faintly in a corner.
#include <QPainter>
#include <QRadialGradient>

#include <array>

#include "asset_writer.h"
#include "assets.h"
#include "drawing.h"

namespace {

// Every portrait is a 128-pixel square; the face ellipse is centred a little below the middle, its
// radii 37 across and 45 down.
constexpr int kSize = 128;
constexpr QPointF kFaceCentre(64, 72);
constexpr double kFaceRx = 37, kFaceRy = 45;

enum class Mark { None, Dot, Flame, Crescent, Diamond };
enum class Headdress { Hair, Cap, Helmet, Crown };

// One level's look; DrawMark, DrawEyes and DrawMouth all draw with paint, so it colours the marks,
// eye patches, brows and nostrils.
struct Mask {
  QColor backdrop;
  QColor face;
  QColor paint;  // eye patches and brows
  QColor headdress;
  Mark mark;
  Headdress hat;
  double fierce;  // 0 calm .. 1 fierce: brows and patches tilt
  bool beard;
};

// Level 1 to 10 from top to bottom: the later ones darker, fiercer and richer.
const std::array<Mask, 10> kMasks = {{
    {QColor(70, 120, 150), QColor(244, 214, 190), QColor(60, 40, 40), QColor(40, 40, 48), Mark::None, Headdress::Hair,
     0.0, false},
    {QColor(90, 140, 90), QColor(200, 48, 40), QColor(30, 20, 20), QColor(30, 60, 40), Mark::Dot, Headdress::Cap, 0.2,
     false},
    {QColor(150, 110, 60), QColor(240, 238, 230), QColor(40, 40, 60), QColor(60, 50, 90), Mark::Diamond,
     Headdress::Hair, 0.3, false},
    {QColor(110, 80, 140), QColor(232, 190, 40), QColor(120, 50, 20), QColor(140, 30, 30), Mark::Flame, Headdress::Cap,
     0.4, false},
    {QColor(160, 90, 80), QColor(40, 90, 190), QColor(245, 245, 240), QColor(30, 40, 80), Mark::Dot, Headdress::Helmet,
     0.5, true},
    {QColor(60, 110, 120), QColor(46, 140, 80), QColor(20, 30, 20), QColor(190, 150, 50), Mark::Diamond,
     Headdress::Helmet, 0.6, true},
    {QColor(130, 130, 70), QColor(128, 58, 140), QColor(250, 240, 230), QColor(50, 30, 60), Mark::Flame, Headdress::Cap,
     0.7, true},
    {QColor(150, 70, 50), QColor(34, 32, 36), QColor(246, 246, 246), QColor(180, 40, 30), Mark::Crescent,
     Headdress::Helmet, 0.8, true},
    {QColor(50, 70, 120), QColor(196, 200, 210), QColor(30, 30, 40), QColor(110, 20, 30), Mark::Flame, Headdress::Crown,
     0.9, true},
    {QColor(110, 30, 30), QColor(222, 176, 60), QColor(90, 20, 10), QColor(240, 200, 70), Mark::Crescent,
     Headdress::Crown, 1.0, true},
}};

void DrawBackdrop(QPainter& painter, const Mask& mask) {
  // A glow centred above the face, lighter than the backdrop colour at its middle and reaching its
  // darker colour at radius 100, about the distance to the lower corners.
  QRadialGradient glow(QPointF(64, 50), 100);
  glow.setColorAt(0, mask.backdrop.lighter(140));
  glow.setColorAt(1, mask.backdrop.darker(170));
  painter.fillRect(QRectF(0, 0, kSize, kSize), glow);
}

void DrawHeaddress(QPainter& painter, const Mask& mask) {
  painter.setPen(QPen(mask.headdress.darker(160), 1.5));
  painter.setBrush(mask.headdress);
  // The face's top, 72 - 45 = 27; each headdress is placed relative to it.
  const double top = kFaceCentre.y() - kFaceRy;
  switch (mask.hat) {
    case Headdress::Hair:
      // Chord angles count sixteenths of a degree, so 0 to 180 * 16 is the ellipse's upper half,
      // covering the crown of the head.
      painter.drawChord(QRectF(22, top - 6, 84, 44), 0, 180 * 16);
      painter.drawEllipse(QPointF(64, top - 8), 10, 8);  // topknot
      break;
    case Headdress::Cap:
      painter.drawChord(QRectF(24, top - 12, 80, 44), 0, 180 * 16);
      painter.drawRoundedRect(QRectF(10, top + 6, 108, 7), 3, 3);  // the cap's side wings
      break;
    case Headdress::Helmet: {
      QPainterPath helmet;
      // The outer curve's control at top - 26 puts its peak at top - 1; the inner curve's control
      // at top + 4 puts its underside at top + 17, leaving a band over the forehead.
      helmet.moveTo(20, top + 24);
      helmet.quadTo(64, top - 26, 108, top + 24);
      helmet.lineTo(100, top + 30);
      helmet.quadTo(64, top + 4, 28, top + 30);
      helmet.closeSubpath();
      painter.drawPath(helmet);
      painter.drawEllipse(QPointF(64, top - 4), 6, 6);  // the plume's knob
      break;
    }
    case Headdress::Crown: {
      QPolygonF crown({{24, top + 22},
                       {30, top - 8},
                       {44, top + 8},
                       {64, top - 14},
                       {84, top + 8},
                       {98, top - 8},
                       {104, top + 22}});
      painter.drawPolygon(crown);
      painter.setBrush(QColor(200, 30, 40));
      // The middle jewel sits higher, at top - 12, under the crown's tallest point at top - 14;
      // the outer two at top - 6 sit near the side points at top - 8.
      for (double x : {30.0, 64.0, 98.0}) painter.drawEllipse(QPointF(x, x == 64 ? top - 12 : top - 6), 4, 4);
      break;
    }
  }
}

void DrawMark(QPainter& painter, const Mask& mask) {
  // Marks sit on the forehead at y 47, 25 above the face centre.
  const QPointF at(64, kFaceCentre.y() - 25);
  painter.setPen(Qt::NoPen);
  painter.setBrush(mask.paint);
  switch (mask.mark) {
    case Mark::None:
      break;
    case Mark::Dot:
      // Only the dot ignores paint and is always red.
      painter.setBrush(QColor(210, 30, 30));
      painter.drawEllipse(at, 4, 4);
      break;
    case Mark::Diamond:
      painter.drawPolygon(
          QPolygonF({at + QPointF(0, -8), at + QPointF(6, 0), at + QPointF(0, 8), at + QPointF(-6, 0)}));
      break;
    case Mark::Flame: {
      QPainterPath flame;
      flame.moveTo(at + QPointF(0, -14));
      flame.cubicTo(at + QPointF(10, -4), at + QPointF(8, 8), at + QPointF(0, 10));
      flame.cubicTo(at + QPointF(-8, 8), at + QPointF(-10, -4), at + QPointF(0, -14));
      painter.drawPath(flame);
      break;
    }
    case Mark::Crescent: {
      QPainterPath moon;
      moon.addEllipse(at, 8, 8);
      QPainterPath bite;
      // The bite, radius 7 and shifted up 4, removes the moon's top and middle, leaving a crescent
      // whose horns point up.
      bite.addEllipse(at + QPointF(0, -4), 7, 7);
      painter.drawPath(moon.subtracted(bite));
      break;
    }
  }
}

void DrawEyes(QPainter& painter, const Mask& mask) {
  const double y = kFaceCentre.y() - 6;
  for (int side : {-1, 1}) {
    const QPointF eye(64 + side * 14, y);
    painter.save();
    painter.translate(eye);
    // Calm masks tilt 8 degrees and the fiercest 30; the sign by side mirrors the tilt between the
    // two eyes.
    painter.rotate(-side * (8 + 22 * mask.fierce));  // outer corners rise
    painter.setPen(Qt::NoPen);
    painter.setBrush(mask.paint);
    // The painted patch is shifted 2 units outward, so it spreads past the eye's outer corner.
    painter.drawEllipse(QPointF(side * 2, 0), 12, 7.5);
    painter.setBrush(QColor(250, 248, 240));
    painter.drawEllipse(QPointF(0, 0), 6.5, 3.6);
    painter.setBrush(QColor(20, 16, 14));
    painter.drawEllipse(QPointF(side * -0.5, 0), 2.6, 2.6);
    // The brow: thick, its inner end lower the fiercer the mask.
    painter.setPen(QPen(mask.paint.darker(130), 4.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath brow;
    // The inner end sits at y -9 on a calm mask and -5 on the fiercest, while the outer end stays
    // at -12.
    brow.moveTo(-side * 10, -9 + 4 * mask.fierce);
    brow.quadTo(0, -15, side * 12, -12);
    painter.drawPath(brow);
    painter.restore();
  }
}

void DrawMouth(QPainter& painter, const Mask& mask) {
  const double y = kFaceCentre.y();
  painter.setPen(QPen(mask.paint, 2, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Arc angles are in sixteenths of a degree: 200 to 340 degrees is a shallow curve along the
  // lower part of the ellipse.
  painter.drawArc(QRectF(56, y + 4, 16, 8), 200 * 16, 140 * 16);  // nostrils' curve
  if (mask.beard) {
    QPainterPath beard;
    beard.moveTo(40, y + 24);
    beard.quadTo(64, y + 18, 88, y + 24);
    // The beard runs off the portrait's bottom edge; bearded masks return here and get no painted
    // mouth.
    beard.lineTo(94, kSize);
    beard.lineTo(34, kSize);
    beard.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 22, 22));
    painter.drawPath(beard);
    return;
  }
  painter.setPen(QPen(QColor(150, 20, 24), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(QRectF(52, y + 16, 24, 10), 200 * 16, 140 * 16);
}

void DrawLevel(QPainter& painter, int level) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 70));
  painter.drawPath(CentredText(QString::number(level), 15, QPointF(116, 116)));
}

QImage Portrait(int index) {
  const Mask& mask = kMasks[index];
  // No alpha channel: the backdrop covers every pixel, and the portraits are written to .jpg
  // files.
  QImage image(kSize, kSize, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawBackdrop(painter, mask);
  // As on the pieces, the face is shaded from a point up and to the left of its centre.
  QRadialGradient shade(kFaceCentre - QPointF(10, 14), kFaceRy * 1.5);
  shade.setColorAt(0, mask.face.lighter(112));
  shade.setColorAt(1, mask.face.darker(125));
  painter.setPen(QPen(mask.face.darker(200), 1.5));
  painter.setBrush(shade);
  painter.drawEllipse(kFaceCentre, kFaceRx, kFaceRy);
  // Order matters: the headdress overlaps the face's top, and the mark, eyes and mouth go over the
  // face's fill.
  DrawHeaddress(painter, mask);
  DrawMark(painter, mask);
  DrawEyes(painter, mask);
  DrawMouth(painter, mask);
  DrawLevel(painter, index + 1);
  return image;
}

}  // namespace

void WritePortraits(const AssetWriter& out) {
  // Files are numbered enemy0 to enemy9 while the drawn level runs 1 to 10.
  for (int i = 0; i < int(kMasks.size()); ++i) out.Image(QString("img/arena/enemy%1.jpg").arg(i), Portrait(i));
}
