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

// What the style paints for a selected line of a list and the entry under the mouse in a menu.
TEST(VisualTheme, SelectedLinesAndMenuEntriesCanBeReadOnEveryTheme) {
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    QListWidget list;
    list.addItems({QStringLiteral("1. 炮二平五"), QStringLiteral("   马8进7")});
    list.show();
    EXPECT_GE(SelectedCellContrast(list, list.model()->index(0, 0)), 4.5);
    QMenu menu;
    QAction* entry = menu.addAction(QStringLiteral("棋谱库..."));
    menu.popup(QPoint(0, 0));
    EXPECT_GE(ActiveMenuEntryContrast(menu, entry), 4.5);
  }
  SetVisualTheme(0);
}

}  // namespace
