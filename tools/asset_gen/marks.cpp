// The small pictures around the board: the legal-move dot, the river band, the side-to-move
// markers, the clock digits and separators, and the about box's logo.
#include <QPainter>
#include <QPolygonF>
#include <array>

#include "asset_writer.h"
#include "assets.h"
#include "drawing.h"
#include "piece_face.h"

namespace {

constexpr QRgb kWhite = 0xffffffffu;
constexpr QRgb kYellow = 0xffffff00u;
constexpr QRgb kBoardTone = 0xffcf9f62u;  // what keyed edges blend into

const QColor kRedDigit(214, 34, 26);
const QColor kBlackDigit(32, 30, 28);

QImage Dot() {
  QImage drawing = Canvas(12, 12);
  QPainter painter(&drawing);
  painter.setRenderHint(QPainter::Antialiasing);
  // The painter puts the square's point on pixel 5, so the disc is centred there.
  const QPointF centre(5.5, 5.5);
  painter.setPen(QPen(QColor(18, 92, 34), 1.2));
  painter.setBrush(QColor(46, 168, 70));
  painter.drawEllipse(centre, 4.3, 4.3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(150, 222, 150));
  painter.drawEllipse(centre - QPointF(1.3, 1.3), 1.3, 1.3);
  painter.end();
  return KeyOnColour(drawing, kWhite, kBoardTone);
}

// The painter scales the river by piece size / strip cell: drawn 3.2 times 215 by 31 for the
// strips' 128-pixel cells, it spans two thirds of the river band at every board size.
constexpr double kRiverScale = 3.2;

QImage River() {
  QImage drawing = Canvas(688, 99);
  QPainter painter(&drawing);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(kRiverScale, kRiverScale);
  painter.setPen(QPen(QColor(70, 42, 20), 0.8));
  painter.setBrush(QColor(70, 42, 20));
  painter.drawPath(CentredText(QString::fromUtf16(u"楚 河"), 23, QPointF(54, 15.5)));
  painter.drawPath(CentredText(QString::fromUtf16(u"漢 界"), 23, QPointF(161, 15.5)));
  painter.end();
  return KeyOnColour(drawing, kYellow, kBoardTone);
}

QImage SideMarker(bool red) {
  QImage image = Canvas(32, 32);
  QPainter painter(&image);
  DrawPiece(painter, QRectF(0, 0, 32, 32), QString::fromUtf16(red ? u"帥" : u"將"), red, IvoryLook());
  return image;
}

// Digits and separators lean slightly to the right, as on a watch.
void Lean(QPainter& painter) { painter.setTransform(QTransform(1, 0, -0.08, 1, 1.2, 0)); }

// Segments a to g of a seven-segment digit, 20 by 30 pixels. `weight` thickens the upright
// segments inwards, their outer edges staying where they are.
std::array<QPolygonF, 7> Segments(double weight = 1) {
  constexpr double kLeft = 3.5, kRight = 16.5, kTop = 3, kMiddle = 15, kBottom = 27;
  constexpr double kHalf = 1.9, kGap = 0.6;
  const double half = kHalf * weight, inset = half - kHalf;
  auto horizontal = [](double x1, double x2, double y) {
    return QPolygonF({{x1 + kGap, y},
                      {x1 + kGap + kHalf, y - kHalf},
                      {x2 - kGap - kHalf, y - kHalf},
                      {x2 - kGap, y},
                      {x2 - kGap - kHalf, y + kHalf},
                      {x1 + kGap + kHalf, y + kHalf}});
  };
  auto vertical = [half](double x, double y1, double y2) {
    return QPolygonF({{x, y1 + kGap},
                      {x + half, y1 + kGap + half},
                      {x + half, y2 - kGap - half},
                      {x, y2 - kGap},
                      {x - half, y2 - kGap - half},
                      {x - half, y1 + kGap + half}});
  };
  const double right = kRight - inset, left = kLeft + inset;
  return {horizontal(kLeft, kRight, kTop),    vertical(right, kTop, kMiddle),   vertical(right, kMiddle, kBottom),
          horizontal(kLeft, kRight, kBottom), vertical(left, kMiddle, kBottom), vertical(left, kTop, kMiddle),
          horizontal(kLeft, kRight, kMiddle)};
}

// Bit i lights segment a + i.
constexpr std::array<unsigned, 10> kLit = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

QImage Digit(int digit, const QColor& colour) {
  QImage image = Canvas(20, 30);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  Lean(painter);
  QColor ghost = colour;
  ghost.setAlphaF(0.1f);
  // A "1" lights two segments only: at the others' thickness it looks faint beside them.
  const auto lit = Segments(digit == 1 ? 1.5 : 1.0);
  const auto unlit = Segments();
  for (std::size_t i = 0; i < lit.size(); ++i) {
    const bool on = kLit[digit] >> i & 1;
    painter.setBrush(on ? colour : ghost);
    painter.drawPolygon(on ? lit[i] : unlit[i]);
  }
  return image;
}

QImage Separator(const QColor& colour) {
  QImage image = Canvas(10, 30);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  Lean(painter);
  painter.drawEllipse(QPointF(5, 10), 1.9, 1.9);
  painter.drawEllipse(QPointF(5, 20), 1.9, 1.9);
  return image;
}

QImage Logo() {
  QImage image = Canvas(240, 90);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // A card of its own under the red name, which a dark window would swallow.
  painter.setPen(QPen(QColor(196, 170, 128), 1.0));
  painter.setBrush(QColor(250, 245, 232));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 239, 89), 10, 10);
  DrawPiece(painter, QRectF(4, 5, 80, 80), QString::fromUtf16(u"帥"), true, IvoryLook());
  const QPainterPath name = CentredText(QString::fromUtf16(u"栖枫象棋"), 35, QPointF(164, 45));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(230, 200, 150, 160));
  painter.drawPath(name.translated(1.5, 1.5));
  painter.setPen(QPen(QColor(128, 24, 18), 1.0));
  painter.setBrush(QColor(150, 28, 20));
  painter.drawPath(name);
  return image;
}

}  // namespace

void WriteMarks(const AssetWriter& out) {
  out.Image("img/misc/dot.bmp", Dot());
  out.Image("img/misc/river.bmp", River());
  out.Image("img/misc/wking.png", SideMarker(true));
  out.Image("img/misc/bking.png", SideMarker(false));
  for (int d = 0; d < 10; ++d) {
    out.Image(QString("img/timer/r%1.png").arg(d), Digit(d, kRedDigit));
    out.Image(QString("img/timer/b%1.png").arg(d), Digit(d, kBlackDigit));
  }
  out.Image("img/timer/wdd.png", Separator(kRedDigit));
  out.Image("img/timer/bdd.png", Separator(kBlackDigit));
  out.Image("img/logo/logo.png", Logo());
}
