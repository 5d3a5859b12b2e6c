// The settings pages' icons, the two panes' icons and the program's own icon.
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "asset_writer.h"
#include "assets.h"
#include "drawing.h"
#include "glyphs.h"
#include "piece_face.h"

using namespace palette;

namespace {

// Pixel sizes of the outputs; the page and pane glyphs are still drawn in GlyphIcon's 32-unit box.
constexpr int kPageSize = 48;
constexpr int kPaneSize = 32;
constexpr int kAppSize = 256;

// The interface: a screen showing a board.
void Screen(QPainter& painter) {
  painter.setBrush(kGrey);
  // The stand is drawn before the screen so the screen's case covers its top.
  painter.drawPolygon(QPolygonF({{12, 30}, {20, 30}, {22, 27}, {10, 27}}));
  painter.drawRoundedRect(QRectF(7, 29.5, 18, 2), 1, 1);
  painter.setBrush(QColor(60, 64, 74));
  painter.drawRoundedRect(QRectF(1.5, 3, 29, 22), 2, 2);
  painter.setBrush(kWood);
  painter.setPen(Qt::NoPen);
  painter.drawRect(QRectF(4, 5.5, 24, 17));
  painter.setPen(QPen(kBrown.darker(130), 0.8));
  // Five files 5 units apart from x 6 to 26, then four ranks 13/3 apart from y 7.5 to 20.5.
  for (int i = 0; i < 5; ++i) painter.drawLine(QPointF(6 + 5 * i, 7.5), QPointF(6 + 5 * i, 20.5));
  for (int i = 0; i < 4; ++i) painter.drawLine(QPointF(6, 7.5 + 13.0 * i / 3), QPointF(26, 7.5 + 13.0 * i / 3));
  painter.setPen(QPen(kOutline, 0.8));
  painter.setBrush(kRed);
  painter.drawEllipse(QPointF(16, 16.2), 2.6, 2.6);
}

// The time limit: a stopwatch.
void Stopwatch(QPainter& painter) {
  painter.setBrush(kGrey);
  painter.drawRect(QRectF(13.5, 1.5, 5, 4));
  painter.setBrush(kRed);
  painter.drawEllipse(QPointF(16, 18), 13, 13);
  painter.setBrush(kPaper);
  painter.drawEllipse(QPointF(16, 18), 10, 10);
  // Twelve ticks, one every 30 degrees, running from radius 8 to 9.3 on the paper face.
  for (int i = 0; i < 12; ++i) {
    const double a = i * std::numbers::pi / 6;
    painter.drawLine(QPointF(16 + 8 * std::cos(a), 18 + 8 * std::sin(a)),
                     QPointF(16 + 9.3 * std::cos(a), 18 + 9.3 * std::sin(a)));
  }
  // The hands take a heavier round-capped pen than the face; the long one points straight up, the
  // short one to the lower right.
  painter.setPen(QPen(kOutline, 1.8, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(16, 18), QPointF(16, 11));
  painter.drawLine(QPointF(16, 18), QPointF(21, 20));
}

// Everything else: three sliders.
void Sliders(QPainter& painter) {
  for (int i = 0; i < 3; ++i) {
    const double y = 7 + 9 * i;
    // Each row's knob sits at a different x, so the three sliders show different settings.
    const double knob = std::array{20.0, 10.0, 24.0}[i];
    painter.setPen(QPen(kOutline, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, y), QPointF(28, y));
    painter.setPen(QPen(kOutline, 1.4));
    painter.setBrush(std::array{kBlue, kGreen, kYellow}[i]);
    painter.drawRoundedRect(QRectF(knob - 3, y - 4.5, 6, 9), 1.5, 1.5);
  }
}

// The engine's details: a window of text lines under a title bar.
void DetailWindow(QPainter& painter) {
  painter.setBrush(kPaper);
  painter.drawRect(QRectF(3, 4, 26, 24));
  painter.setBrush(kBlue);
  painter.drawRect(QRectF(3, 4, 26, 5));
  painter.setPen(QPen(kGrey, 1.6, Qt::SolidLine, Qt::RoundCap));
  // Odd lines stop at 19 and even ones at 25, giving ragged text.
  for (int i = 0; i < 4; ++i) painter.drawLine(QPointF(7, 13 + 4 * i), QPointF(i % 2 ? 19 : 25, 13 + 4 * i));
}

// The moves: numbered lines.
void MoveLines(QPainter& painter) {
  painter.setBrush(kPaper);
  painter.drawRect(QRectF(3, 3, 26, 26));
  for (int i = 0; i < 4; ++i) {
    const double y = 8 + 5.5 * i;
    painter.setPen(Qt::NoPen);
    // Dots alternate between red and the outline colour down the list.
    painter.setBrush(i % 2 ? kOutline : kRed);
    painter.drawEllipse(QPointF(8, y), 1.8, 1.8);
    painter.setPen(QPen(kGrey, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, y), QPointF(25, y));
  }
}

QImage AppIcon() {
  QImage image = Canvas(kAppSize, kAppSize);
  QPainter painter(&image);
  DrawPiece(painter, QRectF(0, 0, kAppSize, kAppSize), QString::fromUtf16(u"帥"), true, IvoryLook());
  return image;
}

}  // namespace

void WritePageIcons(const AssetWriter& out) {
  // Array order fixes the file names page_0 to page_4; the chip is wrapped in a lambda to fix its
  // disc colour to red.
  const std::array<std::function<void(QPainter&)>, 5> pages = {Screen, [](QPainter& p) { DrawChip(p, kRed); },
                                                               Stopwatch, DrawBook, Sliders};
  const auto icon = [](int size, const std::function<void(QPainter&)>& draw) {
    // Every page and pane icon uses the light-ground inks, and the adapter drops the Inks argument
    // since these glyphs ignore it. Capturing draw by reference holds because GlyphIcon runs the
    // callback before returning.
    return GlyphIcon(size, kInksOnLight, [&draw](QPainter& p, const Inks&) { draw(p); });
  };
  for (std::size_t i = 0; i < pages.size(); ++i)
    out.Image(QString("img/icons/page_%1.png").arg(i), icon(kPageSize, pages[i]));
  out.Image("img/icons/pane_detail.png", icon(kPaneSize, DetailWindow));
  out.Image("img/icons/pane_moves.png", icon(kPaneSize, MoveLines));
  // The program icon bypasses GlyphIcon, drawing the piece straight into a 256-pixel canvas with
  // no 32-unit scaling.
  out.Image("img/icons/app.png", AppIcon());
}
