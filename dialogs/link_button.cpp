/*
 * Draws a flat push button as its label alone: underlined, under a hand cursor and in the
 * palette's link colour.
 */
#include "link_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

CLinkButton::CLinkButton(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
}

void CLinkButton::paintEvent(QPaintEvent*) {
  // The colour is taken at each paint: the palette follows the theme.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.palette.setColor(QPalette::ButtonText, option.palette.color(QPalette::Link));
  // With the sunken and raised states cleared, the label is drawn as at rest even while the button
  // is held down.
  option.state &= ~(QStyle::State_Sunken | QStyle::State_Raised);
  painter.drawControl(QStyle::CE_PushButtonLabel, option);
}
