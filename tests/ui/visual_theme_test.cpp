#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStyleOptionButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

#include "colour_contrast.h"
#include "control_helpers.h"
#include "painted_contrast.h"

namespace {

// The largest contrast between what is painted with an ink (a text, an arrow, a mark) and what
// is painted in the same place without it: the ink against the ground it lies on.
double InkContrast(const QImage& without, const QImage& with) {
  if (without.size() != with.size()) return 0;
  double best = 1;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      best = std::max(best, Contrast(QColor(without.pixel(x, y)), QColor(with.pixel(x, y))));
  return best;
}

// The widget, kept at its size, painted before and after `ink` changes it.
double InkOnWidget(QWidget& widget, const std::function<void()>& ink) {
  widget.setFixedSize(widget.size());
  const QImage before = GrabWithSharpLetters(widget, widget);
  ink();
  return InkContrast(before, GrabWithSharpLetters(widget, widget));
}

// A widget of its own size, shown in a window as the program's dialogs show theirs.
template <typename W, typename... Args>
std::unique_ptr<W> Shown(Args&&... args) {
  auto widget = std::make_unique<W>(std::forward<Args>(args)...);
  widget->show();
  return widget;
}

struct PaintedInk {
  const char* name;
  double least;  // 4.5 for a text, 3 for a mark or an arrow
  std::function<double()> measure;
};

// Every ink the style paints with a palette role, on the ground it paints it on.
std::vector<PaintedInk> PaintedInks() {
  return {
      {"a label's text on the window", 4.5,
       [] {
         auto label = Shown<QLabel>(QStringLiteral("      "));
         return InkOnWidget(*label, [&] { label->setText(QStringLiteral("棋局开始")); });
       }},
      {"a link on the window", 4.5,
       [] {
         auto label = Shown<QLabel>(QStringLiteral("      "));
         return InkOnWidget(*label,
                            [&] { label->setText(QStringLiteral("<a href=\"https://example.org\">访问</a>")); });
       }},
      {"an edit's text on its base", 4.5,
       [] {
         auto edit = Shown<QLineEdit>();
         return InkOnWidget(*edit, [&] { edit->setText(QStringLiteral("炮二平五")); });
       }},
      {"a button's text on the button", 4.5,
       [] {
         auto button = Shown<QPushButton>(QStringLiteral("    "));
         return InkOnWidget(*button, [&] { button->setText(QStringLiteral("确定")); });
       }},
      {"a list's chosen entry on the button", 4.5,
       [] {
         auto combo = Shown<QComboBox>();
         return InkOnWidget(*combo, [&] { combo->addItem(QStringLiteral("vqchess")); });
       }},
      {"a column title on its header", 4.5,
       [] {
         auto table = Shown<QTableWidget>(2, 1);
         table->setHorizontalHeaderLabels({QStringLiteral(" ")});
         return InkOnWidget(*table, [&] { table->setHorizontalHeaderLabels({QStringLiteral("着法")}); });
       }},
      {"a menu bar's title on the bar", 4.5,
       [] {
         auto bar = Shown<QMenuBar>();
         QAction* game = bar->addAction(QStringLiteral("棋局"));
         bar->resize(200, bar->sizeHint().height());
         return InkOnWidget(*bar, [&] { game->setVisible(false); });
       }},
      {"a menu's entry on the menu", 4.5,
       [] {
         QMenu menu;
         QAction* entry = menu.addAction(QStringLiteral("          "));
         menu.popup(QPoint(0, 0));
         return InkOnWidget(menu, [&] { entry->setText(QStringLiteral("棋谱库...")); });
       }},
      {"a sub-menu's arrow on the menu", 3,
       [] {
         QMenu menu, sub;
         menu.addAction(QStringLiteral("打通关模式"));
         QAction* entry = menu.addAction(QStringLiteral("引擎对战"));
         menu.addMenu(&sub)->setText(QStringLiteral("长长长长长长"));
         menu.popup(QPoint(0, 0));
         return InkOnWidget(menu, [&] { entry->setMenu(&sub); });
       }},
      {"a tooltip's text on the tooltip", 4.5,
       [] {
         QToolTip::showText(QPoint(100, 100), QStringLiteral("保存 Ctrl+S"));
         QLabel* tip = nullptr;
         for (QWidget* widget : QApplication::topLevelWidgets())
           if (widget->inherits("QTipLabel") && widget->isVisible()) tip = qobject_cast<QLabel*>(widget);
         if (!tip) return 0.0;
         const double contrast = InkOnWidget(*tip, [&] { tip->setText(QStringLiteral(" ")); });
         QToolTip::hideText();
         return contrast;
       }},
      {"a tree's branch arrow on its base", 3,
       [] {
         QStandardItemModel model;
         auto* folder = new QStandardItem(QStringLiteral("lib"));
         model.appendRow(folder);
         auto tree = Shown<QTreeView>();
         tree->setModel(&model);
         return InkOnWidget(*tree, [&] { folder->appendRow(new QStandardItem(QStringLiteral("五羊杯.pgn"))); });
       }},
      {"a check box's tick in its box", 3,
       [] {
         auto box = Shown<QCheckBox>(QStringLiteral("自动保存对局"));
         return InkOnWidget(*box, [&] { box->setChecked(true); });
       }},
      {"a round choice's dot in its circle", 3,
       [] {
         auto choice = Shown<QRadioButton>(QStringLiteral("步时"));
         return InkOnWidget(*choice, [&] { choice->setChecked(true); });
       }},
  };
}

// Tooltips, menus with their arrows, lists, edits and buttons: each ink the palette gives a
// role reads on the ground the style paints it on, on every theme, also where a theme's
// windows are dark and its lists light.
TEST(VisualTheme, EveryInkReadsOnTheGroundItIsPaintedOn) {
  const std::vector<PaintedInk> inks = PaintedInks();
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SetVisualTheme(theme);
    for (const PaintedInk& ink : inks) {
      EXPECT_GE(ink.measure(), ink.least) << "theme " << theme << ": " << ink.name;
    }
  }
  SetVisualTheme(0);
}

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

// The button painted in a window of its own, and where its mark lies in the picture.
std::pair<QImage, QRect> PaintedMark(QAbstractButton& button, QStyle::SubElement mark) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(&button);
  window.show();
  QStyleOptionButton option;
  option.initFrom(&button);
  const QRect box = button.style()->subElementRect(mark, &option, &button).translated(button.pos());
  QImage image = window.grab().toImage();
  layout->removeWidget(&button);
  button.setParent(nullptr);
  return {std::move(image), box};
}

// A check box's or a round choice's mark against the window around it: at the middle of each
// side of the mark, its two outermost pixels (its edge and what lies just inside) against the
// ground beside it; the least of the four sides.
double MarkEdgeContrast(QAbstractButton& button, QStyle::SubElement mark) {
  const auto [image, box] = PaintedMark(button, mark);
  const QColor ground = image.pixel(box.left() - 4, box.center().y());
  const auto side = [&](QPoint outer, QPoint inward, QPoint along) {
    double best = 1;
    for (const QPoint& p : {outer, outer + inward, outer + along, outer + inward + along})
      best = std::max(best, Contrast(QColor(image.pixel(p)), ground));
    return best;
  };
  const QPoint middle = box.center();
  return std::min({side({box.left(), middle.y()}, {1, 0}, {0, 1}), side({box.right(), middle.y()}, {-1, 0}, {0, 1}),
                   side({middle.x(), box.top()}, {0, 1}, {1, 0}), side({middle.x(), box.bottom()}, {0, -1}, {1, 0})});
}

// Runs `check` on every theme for a check box and for a round choice, with the part of each
// that is its mark.
template <class Check>
void ForEachMarkOnEveryTheme(Check check) {
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    QCheckBox box(QStringLiteral("自动保存对局"));
    QRadioButton choice(QStringLiteral("步时"));
    for (const auto& [button, mark] : {std::pair<QAbstractButton*, QStyle::SubElement>{&box, QStyle::SE_CheckBoxIndicator},
                                       std::pair<QAbstractButton*, QStyle::SubElement>{&choice, QStyle::SE_RadioButtonIndicator}}) {
      SCOPED_TRACE(button->metaObject()->className());
      check(*button, mark);
    }
  }
  SetVisualTheme(0);
}

// Check boxes and round choices show where they are on every theme, checked or not, and a
// disabled one is fainter at a glance.
TEST(VisualTheme, TheEdgesOfCheckBoxesAndRoundChoicesRead) {
  ForEachMarkOnEveryTheme([](QAbstractButton& button, QStyle::SubElement mark) {
    for (const bool checked : {false, true}) {
      SCOPED_TRACE(checked ? "checked" : "unchecked");
      button.setChecked(checked);
      button.setEnabled(true);
      const double enabled = MarkEdgeContrast(button, mark);
      button.setEnabled(false);
      const double disabled = MarkEdgeContrast(button, mark);
      EXPECT_GE(enabled, 3.0);
      EXPECT_GE(enabled / disabled, 1.5) << "enabled " << enabled << ", disabled " << disabled;
    }
  });
}

// A disabled check box or round choice still shows whether it is chosen.
TEST(VisualTheme, ADisabledMarkShowsWhetherItIsChosen) {
  ForEachMarkOnEveryTheme([](QAbstractButton& button, QStyle::SubElement mark) {
    button.setEnabled(false);
    button.setChecked(false);
    const auto [unchecked, where] = PaintedMark(button, mark);
    button.setChecked(true);
    const QImage checked = PaintedMark(button, mark).first;
    EXPECT_NE(checked.copy(where), unchecked.copy(where));
  });
}

}  // namespace
