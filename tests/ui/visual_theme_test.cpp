#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "contrast.h"
#include "control_helpers.h"

namespace {

// Every theme's texts can be read: on windows, and on the base of lists and edits.
TEST(VisualTheme, EveryThemeCanBeRead) {
  for (int theme = 1; theme < VisualThemeNames().size(); ++theme) {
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
