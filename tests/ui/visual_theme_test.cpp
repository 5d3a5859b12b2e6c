#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPalette>

#include "colour_contrast.h"
#include "control_helpers.h"
#include "painted_contrast.h"

namespace {

// Every theme's texts can be read: on windows, on the base of lists and edits, and selected.
TEST(VisualTheme, EveryThemeCanBeRead) {
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    const QPalette palette = QApplication::palette();
    EXPECT_GE(Contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)), 4.5);
    EXPECT_GE(Contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)), 4.5);
    EXPECT_GE(Contrast(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)), 4.5);
    EXPECT_GE(Contrast(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)), 4.5);
  }
  SetVisualTheme(0);
}

// What the style paints for a selected line of a list, with and without the keyboard's focus
// frame over it, and the entry under the mouse in a menu.
TEST(VisualTheme, SelectedLinesAndMenuEntriesCanBeReadOnEveryTheme) {
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    QListWidget list;
    list.addItems({QStringLiteral("1. 炮二平五"), QStringLiteral("   马8进7")});
    list.show();
    EXPECT_GE(SelectedCellContrast(list, list.model()->index(0, 0)), 4.5);
    EXPECT_GE(FocusedSelectedCellContrast(list, list.model()->index(1, 0)), 4.5);
    QMenu menu;
    QAction* entry = menu.addAction(QStringLiteral("棋谱库..."));
    menu.popup(QPoint(0, 0));
    EXPECT_GE(ActiveMenuEntryContrast(menu, entry), 4.5);
  }
  SetVisualTheme(0);
}

// A disabled entry is told from an enabled one at a glance and still reads, on every theme:
// in a menu as the style paints it, and in the palette's roles every control draws with.
TEST(VisualTheme, DisabledTextsDifferFromEnabledOnesAndRead) {
  const auto expectApart = [](double enabled, double disabled) {
    EXPECT_GE(disabled, 3.0) << "a disabled text still reads";
    EXPECT_GE(enabled / disabled, 1.8) << "enabled " << enabled << ", disabled " << disabled;
  };
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    QMenu menu;
    QAction* start = menu.addAction(QStringLiteral("开始连线"));
    QAction* end = menu.addAction(QStringLiteral("结束连线"));
    end->setEnabled(false);
    menu.popup(QPoint(0, 0));
    const QImage image = GrabWithSharpLetters(menu, menu);
    // The entries a pixel in from the line the style frames the menu with.
    expectApart(PaintedContrast(image, menu.actionGeometry(start).adjusted(1, 1, -1, -1)),
                PaintedContrast(image, menu.actionGeometry(end).adjusted(1, 1, -1, -1)));
    const QPalette palette = QApplication::palette();
    for (const auto& [text, background] :
         {std::pair{QPalette::WindowText, QPalette::Window}, std::pair{QPalette::ButtonText, QPalette::Button},
          std::pair{QPalette::Text, QPalette::Base}}) {
      SCOPED_TRACE(text);
      expectApart(Contrast(palette.color(QPalette::Active, text), palette.color(QPalette::Active, background)),
                  Contrast(palette.color(QPalette::Disabled, text), palette.color(QPalette::Disabled, background)));
    }
  }
  SetVisualTheme(0);
}

}  // namespace
