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

// A transparent square image of `size` pixels with `draw` run in a 32-unit box.
QImage GlyphIcon(int size, const std::function<void(QPainter&)>& draw);

void DrawBook(QPainter& painter);
void DrawGear(QPainter& painter);
// A processor chip with a piece disc of `disc` colour on it: the engine.
void DrawChip(QPainter& painter, const QColor& disc);
