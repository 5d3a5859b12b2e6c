// The icons of the toolbar's commands, named after the commands' ids: each for a light toolbar
// and for a dark one ("_dark"), and each also as the command shows it when disabled ("_disabled").
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "asset_writer.h"
#include "assets.h"
#include "drawing.h"
#include "glyphs.h"

using namespace palette;

namespace {

// Every glyph below draws in a 32 by 32 space, and their coordinates assume it; WriteToolbarIcons
// passes this same size to GlyphIcon.
constexpr int kSize = 32;

// The sheet's top right corner is cut off from (19, 2) to (26, 9); the polyline then traces the
// folded flap along that cut with whatever pen the painter already holds.
void Page(QPainter& painter, const Inks&) {
  painter.setBrush(kPaper);
  painter.drawPolygon(QPolygonF({{6, 2}, {19, 2}, {26, 9}, {26, 30}, {6, 30}}));
  painter.drawPolyline(QPolygonF({{19, 2}, {19, 9}, {26, 9}}));
}

// A round badge in the lower right corner with a white plus.
void PlusBadge(QPainter& painter, const Inks&) {
  // In the new-game icon this is drawn after Page, so the badge covers the page's lower right
  // corner; each arm of the plus reaches 4 pixels from the centre (23, 23).
  painter.setBrush(kGreen);
  painter.drawEllipse(QPointF(23, 23), 7.5, 7.5);
  painter.setPen(QPen(kPaper, 2.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(23, 19), QPointF(23, 27));
  painter.drawLine(QPointF(19, 23), QPointF(27, 23));
}

void Folder(QPainter& painter, const Inks&) {
  // The darker back with its tab comes first, so the lighter front flap, wider at its top (x 7 to
  // 31) than at its bottom (x 2 to 27), lies over it and looks tilted open.
  painter.setBrush(kYellow.darker(118));
  painter.drawPolygon(QPolygonF({{2, 8}, {11, 8}, {14, 11}, {27, 11}, {27, 27}, {2, 27}}));
  painter.setBrush(kYellow);
  painter.drawPolygon(QPolygonF({{7, 15}, {31, 15}, {27, 27}, {2, 27}}));
}

void Floppy(QPainter& painter, const Inks& inks) {
  painter.setBrush(kBlue);
  painter.drawPolygon(QPolygonF({{3, 3}, {25, 3}, {29, 7}, {29, 29}, {3, 29}}));
  painter.setBrush(QColor(210, 216, 226));
  painter.drawRect(QRectF(9, 3, 13, 9));
  painter.setBrush(inks.black);
  painter.drawRect(QRectF(17, 5, 3, 5));
  painter.setBrush(kPaper);
  painter.drawRect(QRectF(7, 17, 18, 12));
}

void Pencil(QPainter& painter, const Inks&) {
  // The pencil is drawn upright around the origin, then turned -45 degrees about (22, 22) so that
  // it lies across the floppy's lower right; save and restore keep the turn out of anything drawn
  // afterwards.
  painter.save();
  painter.translate(22, 22);
  painter.rotate(-45);
  painter.setBrush(kYellow);
  painter.drawRect(QRectF(-3, -12, 6, 16));
  painter.setBrush(kWood);
  painter.drawPolygon(QPolygonF({{-3, 4}, {3, 4}, {0, 10}}));
  painter.restore();
}

// A filled triangle whose tip points along angleDegrees (0 right, 180 left, y growing downwards);
// its base lies `length` behind the tip and is 1.2 times `length` wide. For (2, 16), 180 and
// length 8: back is (8, 0) and side is (0, -4.8), so the other corners are (10, 11.2) and (10,
// 20.8).
void Arrowhead(QPainter& painter, QPointF tip, double angleDegrees, double length = 6) {
  const double a = angleDegrees * std::numbers::pi / 180;
  const QPointF back(-std::cos(a) * length, -std::sin(a) * length);
  const QPointF side(-std::sin(a) * length * 0.6, std::cos(a) * length * 0.6);
  painter.drawPolygon(QPolygonF({tip, tip + back + side, tip + back - side}));
}

// The board turned end over end: two arrows chasing each other round a red and a black piece.
void TurnBoard(QPainter& painter, const Inks& inks) {
  painter.setBrush(kRed);
  painter.drawEllipse(QPointF(16, 21), 4.5, 4.5);
  painter.setBrush(inks.black);
  painter.drawEllipse(QPointF(16, 11), 4.5, 4.5);
  painter.setPen(QPen(inks.stroke, 2.4, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  const QRectF ring(3, 3, 26, 26);
  // Qt counts arc angles in sixteenths of a degree, so these are two 140-degree arcs starting at
  // 20 and 200 degrees, which leave 40-degree gaps at the left and the right for the heads.
  painter.drawArc(ring, 20 * 16, 140 * 16);
  painter.drawArc(ring, 200 * 16, 140 * 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(inks.stroke);
  // Both heads sit at points of the ring (radius 13 round (16, 16)) and point counterclockwise as
  // seen on screen, so the two arcs read as arrows chasing each other.
  Arrowhead(painter, QPointF(3.6, 20), 100);
  Arrowhead(painter, QPointF(28.4, 12), -80);
}

// The board mirrored: a dashed axis and an arrow pointing both ways.
void MirrorBoard(QPainter& painter, const Inks& inks) {
  painter.setPen(QPen(inks.line, 2.0, Qt::DashLine));
  painter.drawLine(QPointF(16, 2), QPointF(16, 30));
  painter.setPen(QPen(inks.stroke, 2.6, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(7, 16), QPointF(25, 16));
  painter.setPen(Qt::NoPen);
  painter.setBrush(inks.stroke);
  // With length 8 the heads' bases reach x 10 and x 22, overlapping the flat-capped shaft that
  // runs from 7 to 25, so no gap shows between shaft and head.
  Arrowhead(painter, QPointF(2, 16), 180, 8);
  Arrowhead(painter, QPointF(30, 16), 0, 8);
}

void Thought(QPainter& painter, const Inks&) {
  painter.setBrush(kPaper);
  QPainterPath cloud;
  for (auto [x, y, r] :
       std::array<std::array<double, 3>, 5>{{{10, 14, 6}, {16, 9, 7}, {23, 13, 6}, {20, 19, 5.5}, {12, 19, 5.5}}}) {
    QPainterPath puff;
    puff.addEllipse(QPointF(x, y), r, r);
    // Uniting the circles gives the cloud a single outline with the current pen, instead of each
    // circle's edge showing through the others.
    cloud = cloud.united(puff);
  }
  painter.drawPath(cloud);
  painter.drawEllipse(QPointF(7, 26), 2.5, 2.5);
  painter.drawEllipse(QPointF(3.5, 30), 1.5, 1.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBlue);
  for (double x : {11.5, 16.5, 21.5}) painter.drawEllipse(QPointF(x, 14.5), 1.7, 1.7);
}

void Bolt(QPainter& painter, const Inks&) {
  painter.setBrush(kYellow);
  painter.drawPolygon(QPolygonF({{20, 1}, {5, 18}, {14, 18}, {10, 31}, {27, 12}, {18, 12}, {23, 1}}));
}

void TakeBack(QPainter& painter, const Inks& inks) {
  painter.setPen(QPen(inks.stroke, 3.2, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  QPainterPath hook;
  hook.moveTo(12, 10);
  hook.lineTo(19, 10);
  // The hook runs right from (12, 10), curves round to (19, 27) and returns left to (10, 27); the
  // head at (3, 10) with length 10 has its base at x 13, just over the line's start.
  hook.cubicTo(31, 10, 31, 27, 19, 27);
  hook.lineTo(10, 27);
  painter.drawPath(hook);
  painter.setPen(Qt::NoPen);
  painter.setBrush(inks.stroke);
  Arrowhead(painter, QPointF(3, 10), 180, 10);
}

void Magnifier(QPainter& painter, const Inks& inks) {
  // The handle comes first so that the lens, drawn after it, covers the handle's rounded inner
  // end.
  painter.setPen(QPen(inks.brown, 4.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(20, 20), QPointF(28, 28));
  painter.setPen(QPen(inks.line, 2.4));
  painter.setBrush(QColor(196, 226, 250));
  painter.drawEllipse(QPointF(13, 13), 9, 9);
  painter.setPen(QPen(kGreen, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({{7.5, 16}, {11, 12}, {14, 14.5}, {18.5, 9}}));
}

// Browsing: `triangles` arrows pointing `forward` or back, with a bar at the game's end.
Glyph Browse(bool forward, int triangles, bool bar) {
  // The lambda captures the three arguments by value, so each Glyph keeps its own settings after
  // Browse returns.
  return [=](QPainter& painter, const Inks&) {
    painter.save();
    // The transform maps x to 32 - x and is combined with the painter's current one, so a backward
    // icon is the forward drawing mirrored across the icon's middle.
    if (!forward) painter.setTransform(QTransform(-1, 0, 0, 1, 32, 0), true);
    painter.setBrush(kGreen);
    const double width = triangles == 1 ? 14 : 11;
    // Centres the triangles and bar on x = 16. Two triangles with a bar: 2 * 11 + 4 = 26 wide, so
    // x starts at 3, the triangles span 3 to 25 and the bar 26 to 29.
    double x = 16 - (triangles * width + (bar ? 4 : 0)) / 2;
    for (int i = 0; i < triangles; ++i, x += width) painter.drawPolygon(QPolygonF({{x, 6}, {x + width, 16}, {x, 26}}));
    if (bar) painter.drawRect(QRectF(x + 1, 6, 3, 20));
    painter.restore();
  };
}

void Help(QPainter& painter, const Inks&) {
  painter.setBrush(kBlue);
  painter.drawEllipse(QPointF(16, 16), 14, 14);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPaper);
  // The pen was cleared above, so the question mark is filled in paper colour with no outline.
  painter.drawPath(CentredText("?", 24, QPointF(16, 16)));
}

// A command id, which becomes part of the icon's file name, and the glyph that paints it.
struct Command {
  int id;
  Glyph draw;
};

std::vector<Command> Commands() {
  return {
      {32967,
       [](QPainter& p, const Inks& inks) {
         Page(p, inks);
         PlusBadge(p, inks);
       }},
      {57601, Folder},
      {32849, Floppy},
      {32850,
       [](QPainter& p, const Inks& inks) {
         Floppy(p, inks);
         Pencil(p, inks);
       }},
      {32885, TurnBoard},
      {32886, MirrorBoard},
      {32910, [](QPainter& p, const Inks&) { DrawBook(p); }},
      {32851, [](QPainter& p, const Inks&) { DrawChip(p, kRed); }},
      {32852, [](QPainter& p, const Inks&) { DrawChip(p, QColor(20, 20, 20)); }},
      {32853, Thought},
      {32854, Bolt},
      {32855, TakeBack},
      {32856, Magnifier},
      {32890, Browse(false, 2, true)},
      {32891, Browse(false, 2, false)},
      {32892, Browse(false, 1, false)},
      {32893, Browse(true, 1, false)},
      {32894, Browse(true, 2, false)},
      {32895, Browse(true, 2, true)},
      {32989, [](QPainter& p, const Inks&) { DrawGear(p); }},
      {32993, Help},
  };
}

}  // namespace

// Each command yields four files: light and dark, each plain and disabled, e.g. cmd_32849.png,
// cmd_32849_disabled.png, cmd_32849_dark.png and cmd_32849_dark_disabled.png. The disabled picture
// is derived from the one just rendered, so both match.
void WriteToolbarIcons(const AssetWriter& out) {
  for (const Command& command : Commands())
    for (const auto& [inks, ground] : {std::pair{&kInksOnLight, ""}, std::pair{&kInksOnDark, "_dark"}}) {
      const QImage icon = GlyphIcon(kSize, *inks, command.draw);
      const QString name = QString("img/icons/cmd_%1%2").arg(command.id).arg(ground);
      out.Image(name + ".png", icon);
      out.Image(name + "_disabled.png", Disabled(icon));
    }
}
