#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <cmath>

#include "control_helpers.h"

namespace {

double Luminance(const QColor& c) {
  const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double x = Luminance(a) + 0.05, y = Luminance(b) + 0.05;
  return std::max(x, y) / std::min(x, y);
}

// Every theme's texts can be read: on windows, and on the base of lists and edits.
TEST(VisualTheme, EveryThemeCanBeRead) {
  for (int theme = 1; theme <= 12; ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    const QPalette palette = QApplication::palette();
    EXPECT_GE(Contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)), 4.5);
    EXPECT_GE(Contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)), 4.5);
    EXPECT_GE(Contrast(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)), 4.5);
  }
  SetVisualTheme(0);
}

}  // namespace
