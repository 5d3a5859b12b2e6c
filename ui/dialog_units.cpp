/*
 * Turns dialog units into pixels by the font-measured factors, rounding each value to the nearest
 * pixel. For example, x = 1.75 and dx = 10 give 17.5, which std::lround rounds to 18.
 */
#include "dialog_units.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

QPoint DialogUnits::Point(int dx, int dy) const {
  return {static_cast<int>(std::lround(dx * x)), static_cast<int>(std::lround(dy * y))};
}

QSize DialogUnits::Size(int dw, int dh) const {
  return {static_cast<int>(std::lround(dw * x)), static_cast<int>(std::lround(dh * y))};
}

QRect DialogUnits::Rect(int dx, int dy, int dw, int dh) const { return {Point(dx, dy), Size(dw, dh)}; }

QFont FormFont() {
  QFont font(QStringLiteral("微软雅黑"));
  font.setPointSize(9);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

const DialogUnits& FormDialogUnits() {
  // A static local: the language initialises it once, even if first calls race.
  static const DialogUnits units = [] {
    const QFontMetricsF metrics(FormFont());
    // The average width of the Latin letters, as the classic dialog-unit rule measures it.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Divides by all 52 letters.
    const double width = metrics.horizontalAdvance(letters) / letters.size();
    // An average width of 7 pixels gives x = 1.75.
    return DialogUnits{width / 4.0, metrics.height() / 8.0};
  }();
  return units;
}
