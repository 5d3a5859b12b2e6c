/*
 * Draws a label as a link whose colour follows its state. Visited comes before hover, and hover
 * before normal. UpdateLook applies the colour and the cursor whenever the address, the notify
 * switch, the hover or the visited flag changes. A release of the left button over the label
 * either emits Clicked or opens a web address, then marks the link as visited.
 */
#include "hyperlink.h"

#include <QMouseEvent>
#include <QUrl>

#include "control_helpers.h"
#include "ui_seams.h"

namespace {

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

}  // namespace

CHyperLink::CHyperLink(int id, QWidget* parent) : CPlainLabel(parent), id_(id) {
  setObjectName(ControlName(id));
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  UpdateLook();
}

void CHyperLink::SetAddress(const QString& address) {
  address_ = address;
  UpdateLook();
}

void CHyperLink::SetNotify(bool notify) {
  notify_ = notify;
  UpdateLook();
}

QColor CHyperLink::TextColour() const {
  if (visited_) return VISITED_COLOUR;
  return hover_ ? HOVER_COLOUR : LINK_COLOUR;
}

void CHyperLink::enterEvent(QEnterEvent* event) {
  CPlainLabel::enterEvent(event);
  SetHover(true);
}

void CHyperLink::leaveEvent(QEvent* event) {
  CPlainLabel::leaveEvent(event);
  SetHover(false);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
  CPlainLabel::mouseReleaseEvent(event);
  // The release has to be of the left button, inside the label and on an active link; dragging off
  // the label before letting go does nothing.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !IsActive()) return;
  if (notify_) {
    emit Clicked(id_);
  } else {
    // An address that fails the check returns before visited_ is set, so the colour stays
    // unchanged.
    const QUrl url(address_, QUrl::StrictMode);
    if (!IsWebAddress(url)) return;
    Ui().OpenUrl(url);
  }
  visited_ = true;
  UpdateLook();
}

void CHyperLink::paintEvent(QPaintEvent* event) {
  // An inactive link paints nothing, although it keeps its place in the layout.
  if (IsActive()) CPlainLabel::paintEvent(event);
}

void CHyperLink::SetHover(bool hover) {
  // Repeated enter or leave events with no change skip the palette update and repaint.
  if (hover_ == hover) return;
  hover_ = hover;
  UpdateLook();
}

void CHyperLink::UpdateLook() {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, TextColour());
  setPalette(colours);
  // The hand cursor appears only while the link can act.
  if (IsActive())
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  update();
}
