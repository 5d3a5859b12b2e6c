// Flat icon glyphs drawn in a 32 by 32 box, and the canvas that scales them to any size.
// The glyphs both the toolbar and the settings pages show live here.
#pragma once

#include <QColor>
#include <QImage>
#include <functional>

class QPainter;

namespace palette {
inline const QColor kOutline(52, 56, 66);
inline const QColor kPaper(250, 249, 242);
inline const QColor kBlue(46, 112, 200);
inline const QColor kGreen(46, 148, 74);
inline const QColor kRed(200, 42, 36);
inline const QColor kYellow(246, 196, 54);
inline const QColor kGrey(124, 130, 142);
inline const QColor kBrown(150, 96, 48);
inline const QColor kWood(226, 180, 112);
}  // namespace palette

// The colours that follow the ground an icon is shown on: its lines, and the parts drawn
// without a line round them, which must stand out from the ground by themselves.
struct Inks {
  QColor line;    // outlines, and the parts drawn in their colour
  QColor stroke;  // arrows and hooks drawn without an outline
  QColor brown;   // the magnifier's handle
  QColor black;   // black pieces and dark parts inside an outline
};

// Dark lines for a light ground.
inline const Inks kInksOnLight{palette::kOutline, palette::kBlue, palette::kBrown, palette::kOutline};
// Light lines for a dark ground, where the parts without an outline are lighter too.
inline const Inks kInksOnDark{QColor(226, 230, 236), QColor(120, 178, 244), QColor(214, 156, 96), QColor(36, 38, 44)};

using Glyph = std::function<void(QPainter&, const Inks&)>;

// A transparent square image of `size` pixels with `draw` run in a 32-unit box.
QImage GlyphIcon(int size, const Inks& inks, const Glyph& draw);

// The picture of a command that cannot be used now: grey and half as opaque, so that on any
// ground it stands out less than the usable one, in lightness and not in hue alone.
QImage Disabled(const QImage& icon);

// The book and the chip take their lines from the painter's pen.
void DrawBook(QPainter& painter);
void DrawGear(QPainter& painter);
// A processor chip with a piece disc of `disc` colour on it: the engine.
void DrawChip(QPainter& painter, const QColor& disc);
