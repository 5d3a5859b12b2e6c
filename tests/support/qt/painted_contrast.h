// How well a text reads as it was painted, whatever palette, style sheet or delegate painted
// it: the contrast of its most common colour (the background) and the colour that stands out
// most from it (the text).
#pragma once

#include <QAbstractItemView>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QRect>
#include <QTest>
#include <algorithm>

#include "colour_contrast.h"

inline double PaintedContrast(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  if (counts.isEmpty()) return 0;
  QRgb background = counts.begin().key();
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it.value() > counts[background]) background = it.key();
  double best = 1;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    best = std::max(best, Contrast(QColor(it.key()), QColor(background)));
  return best;
}

// The same, line by line of pixels, for a background that changes from line to line (a
// gradient laid over it): the least contrast of the lines that hold letters. A line in which
// nothing stands out by 2:1 holds none.
inline double LeastLineContrast(const QImage& image, const QRect& area) {
  double least = 0;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const double line = PaintedContrast(image, QRect(inside.left(), y, inside.width(), 1));
    if (line >= 2 && (least == 0 || line < least)) least = line;
  }
  return least;
}

// The widget's image with its letters drawn unsmoothed, so that their pixels take the text's
// whole colour; the widget keeps its font.
inline QImage GrabWithSharpLetters(QWidget& widget, QWidget& painted) {
  const QFont font = widget.font();
  QFont sharp = font;
  sharp.setStyleStrategy(QFont::NoAntialias);
  widget.setFont(sharp);
  const QImage image = painted.grab().toImage();
  widget.setFont(font);
  return image;
}

// A cell of an item view as the view paints it once the person has clicked it; `skipLeft`
// pixels of the cell (an icon) are left out.
inline double SelectedCellContrast(QAbstractItemView& view, const QModelIndex& index, int skipLeft = 0) {
  view.setFocus();
  view.setCurrentIndex(index);
  view.scrollTo(index);
  return PaintedContrast(GrabWithSharpLetters(view, *view.viewport()),
                         view.visualRect(index).adjusted(skipLeft, 0, 0, 0));
}

// The same with the keyboard focus on the cell, as after the person reached the view with Tab:
// the style's focus frame then lies over the selection.
inline double FocusedSelectedCellContrast(QAbstractItemView& view, const QModelIndex& index) {
  view.window()->activateWindow();
  if (!QTest::qWaitForWindowActive(view.window())) return 0;
  view.window()->setAttribute(Qt::WA_KeyboardFocusChange);
  view.setFocus(Qt::TabFocusReason);
  view.setCurrentIndex(index);
  view.scrollTo(index);
  const double contrast = LeastLineContrast(GrabWithSharpLetters(view, *view.viewport()), view.visualRect(index));
  view.window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
  return contrast;
}

// An entry of a shown menu, under the mouse, as the menu paints it.
inline double ActiveMenuEntryContrast(QMenu& menu, QAction* entry) {
  menu.setActiveAction(entry);
  return PaintedContrast(GrabWithSharpLetters(menu, menu), menu.actionGeometry(entry));
}
