#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <array>
#include <utility>

#include "colour_contrast.h"
#include "control_helpers.h"
#include "mark_edge_style.h"

namespace {

// Above what readability guidelines ask of text (4.5): on the line with the keyboard focus
// the style lays a lighter frame over the highlight, which takes up to a sixth of it.
constexpr double kReadableContrast = 5.6;
// A disabled text stands out from its background by this much: still read where the style
// paints its background a shade off the palette's (guidelines ask 3:1 of large text and of
// controls' marks), yet at a glance fainter than an enabled one.
constexpr double kDisabledContrast = 3.3;

struct ThemeColours {
  QRgb window;
  QRgb text;
  QRgb base;
  QRgb button;
  QRgb highlight;
  QRgb selectedText;  // on the highlight: dark on a light or warm one, white on a deep one
};

// Window, text, base, button, highlight and selected text colours of themes 1-12.
constexpr std::array<ThemeColours, 12> kThemes{{
    {0xff3c3f44, 0xffeeeeee, 0xff2b2d30, 0xff4a4e54, 0xfff0a030, 0xff1e1e1e},  // 1 black
    {0xffe4e7eb, 0xff1e1e1e, 0xfffafbfc, 0xffd6dae0, 0xff4f6d96, 0xffffffff},  // 2 silver
    {0xffd8eef2, 0xff10303a, 0xfff6fcfd, 0xffbfe3ea, 0xff1a7285, 0xffffffff},  // 3 aqua
    {0xff2f4163, 0xfff2f2f2, 0xffe8ecf4, 0xff3a4d70, 0xffffd865, 0xff1a2a40},  // 4 deep blue
    {0xffd5e3f5, 0xff15243a, 0xfff7fbff, 0xffc1d6f0, 0xff3669ad, 0xffffffff},  // 5 blue
    {0xff474747, 0xfff0f0f0, 0xff333333, 0xff5a5a5a, 0xff7ea6d8, 0xff1e1e1e},  // 6 graphite
    {0xffe9ecef, 0xff222222, 0xffffffff, 0xffdadfe4, 0xff8a9bb0, 0xff222222},  // 7 light silver
    {0xffdde6f3, 0xff1a2a40, 0xfffcfdff, 0xffc9d8ee, 0xfff2b44c, 0xff1a2a40},  // 8 steel blue with amber
    {0xffeeebe0, 0xff2a2518, 0xfffffdf6, 0xffe2ddca, 0xff4a6a9e, 0xffffffff},  // 9 beige
    {0xffdfe6ee, 0xff17202b, 0xfff9fbfd, 0xffcdd7e3, 0xff456b99, 0xffffffff},  // 10 blue grey
    {0xff23262a, 0xffd8dde3, 0xff1a1c1f, 0xff33373c, 0xff5fb3d9, 0xff101418},  // 11 carbon
    {0xffeef3f8, 0xff101820, 0xffffffff, 0xffdde7f1, 0xff286cb1, 0xffffffff},  // 12 scenic
}};

QPalette MakePalette(const ThemeColours& c) {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor::fromRgba(c.window));
  palette.setColor(QPalette::WindowText, QColor::fromRgba(c.text));
  palette.setColor(QPalette::Base, QColor::fromRgba(c.base));
  palette.setColor(QPalette::AlternateBase, QColor::fromRgba(c.button));
  // Text on the base of lists and edits: the theme's text, unless that base is as light as it.
  const bool lightBase = qGray(c.base) > 128;
  const bool lightText = qGray(c.text) > 128;
  const QColor textOnBase =
      lightBase == lightText ? QColor(lightBase ? 0xff1e1e1e : 0xffeeeeee) : QColor::fromRgba(c.text);
  palette.setColor(QPalette::Text, textOnBase);
  palette.setColor(QPalette::Button, QColor::fromRgba(c.button));
  palette.setColor(QPalette::ButtonText, QColor::fromRgba(c.text));
  // Tooltips are written as lists are.
  palette.setColor(QPalette::ToolTipBase, QColor::fromRgba(c.base));
  palette.setColor(QPalette::ToolTipText, textOnBase);
  palette.setColor(QPalette::Highlight, QColor::fromRgba(c.highlight));
  palette.setColor(QPalette::HighlightedText, QColor::fromRgba(c.selectedText));
  // Links on a dark window take a light blue, as a dark blue cannot be read there.
  if (qGray(c.window) < qGray(c.text)) {
    palette.setColor(QPalette::Link, QColor(0x8c, 0xc8, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xc8, 0xa8, 0xff));
  }
  return palette;
}

// A theme's colours may put white text on a light highlight: the highlight is deepened (or,
// under dark text, lightened) until the selection reads, keeping its hue.
void KeepSelectionReadable(QPalette& palette) {
  palette.setColor(QPalette::Highlight, SetApart(palette.color(QPalette::Highlight),
                                                 palette.color(QPalette::HighlightedText), kReadableContrast));
}

// Each disabled text is its enabled text faded toward the background it is written on.
void FadeDisabledTexts(QPalette& palette) {
  for (const auto& [text, background] :
       {std::pair{QPalette::WindowText, QPalette::Window}, std::pair{QPalette::ButtonText, QPalette::Button},
        std::pair{QPalette::Text, QPalette::Base}}) {
    palette.setColor(QPalette::Disabled, text,
                     FadedToward(palette.color(QPalette::Active, text), palette.color(QPalette::Disabled, background),
                                 kDisabledContrast));
  }
  // The style etches a disabled menu entry with a copy in the light colour, which on a dark
  // theme would outshine the faded text: the copy takes the colour it is written on.
  palette.setColor(QPalette::Disabled, QPalette::Light, palette.color(QPalette::Disabled, QPalette::Base));
}

// The colours a theme number gives: themes 1-12 our own, any other the style's.
QPalette ThemeColours(int number, const QStyle& style) {
  return number >= 1 && number <= static_cast<int>(kThemes.size())
             ? MakePalette(kThemes[static_cast<std::size_t>(number - 1)])
             : style.standardPalette();
}

QPalette Finished(QPalette palette) {
  KeepSelectionReadable(palette);
  FadeDisabledTexts(palette);
  return palette;
}

bool IsDark(const QColor& colour) { return colour.lightness() < 128; }

// Menus are painted on the base colour, yet they hold the toolbar's pictures, drawn for the
// window's colours, and the style draws their sub-menus' arrows in the window's text colour:
// where the base is light under a dark window, menus take the window's colours.
QPalette MenuColours(QPalette palette) {
  if (IsDark(palette.color(QPalette::Window)) == IsDark(palette.color(QPalette::Base))) return palette;
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
  return palette;
}

// Lists and trees are painted on the base colour too, where the style draws the branches'
// arrows in the window's text colour: there it is the text colour of the base.
QPalette ViewColours(QPalette palette) {
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
  return palette;
}

}  // namespace

void SetVisualTheme(int number) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  // The look the desktop gave the program, kept for theme 0.
  static const QString defaultStyle = app->style()->name();
  const QString style =
      number >= 1 && number <= static_cast<int>(kThemes.size()) ? QStringLiteral("Fusion") : defaultStyle;
  const auto* drawing = qobject_cast<const CMarkEdgeStyle*>(app->style());
  if (!drawing || drawing->baseStyle()->name().compare(style, Qt::CaseInsensitive) != 0)
    app->setStyle(new CMarkEdgeStyle(QStyleFactory::create(style)));
  const QPalette colours = ThemeColours(number, *app->style());
  app->setPalette(Finished(colours));
  app->setPalette(Finished(MenuColours(colours)), "QMenu");
  app->setPalette(Finished(ViewColours(colours)), "QAbstractItemView");
  // Tooltips follow the theme too, not the colours the desktop gives them.
  QToolTip::setPalette(Finished(colours));
}

bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

const QStringList& VisualThemeNames() {
  static const QStringList names{"Office 2007 Blue",
                                 "Office 2007 Black",
                                 "Office 2007 Silver",
                                 "Office 2007 Aqua",
                                 "Visual Studio 2010",
                                 "Office 2010 Blue",
                                 "Office 2010 Black",
                                 "Office 2010 Silver",
                                 "Office 2003",
                                 "Visual Studio 2005",
                                 "Visual Studio 2008",
                                 "Carbon",
                                 "Scenic"};
  return names;
}
