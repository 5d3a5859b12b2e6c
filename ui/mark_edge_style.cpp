#include "mark_edge_style.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>

#include "colour_contrast.h"

namespace {

// A mark's edge stands out from the ground as a text does; a disabled one is faint, yet found.
constexpr double kEdgeContrast = READABLE_CONTRAST;
constexpr double kDisabledEdgeContrast = 2.0;
// How far a disabled mark's inside goes toward the ground, so that a light box on a dark
// window looks disabled too.
constexpr double kDisabledInsideFade = 0.6;

QPalette::ColorGroup GroupOf(const QStyleOption& option) {
  if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
  return option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

// Menus and item views paint their marks on the base colour, everything else on the window's.
bool OnBase(const QWidget* widget) {
  return qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QMenu*>(widget);
}

QColor EdgeColour(const QStyleOption& option, const QWidget* widget) {
  const QPalette::ColorGroup group = GroupOf(option);
  const bool onBase = OnBase(widget);
  const QColor ground = option.palette.color(group, onBase ? QPalette::Base : QPalette::Window);
  // With the keyboard's focus, the style marks the edge in the highlight's colour.
  if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange))
    return SetApart(option.palette.color(group, QPalette::Highlight), ground, kEdgeContrast);
  const QColor ink = option.palette.color(group, onBase ? QPalette::Text : QPalette::WindowText);
  return FadedToward(ink, ground, group == QPalette::Disabled ? kDisabledEdgeContrast : kEdgeContrast);
}

}  // namespace

CMarkEdgeStyle::CMarkEdgeStyle(QStyle* base) : QProxyStyle(base) {}

void CMarkEdgeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  const bool mark = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton;
  // The edges follow Fusion's shapes; another style draws its marks its own way.
  if (!mark || !option || baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  if (option->state & State_Enabled) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  } else {
    // Fusion draws a check box's fill and check only from a button's option: keep its type.
    QStyleOptionButton faded;
    faded.QStyleOption::operator=(*option);
    const QColor ground = option->palette.color(QPalette::Disabled, OnBase(widget) ? QPalette::Base : QPalette::Window);
    faded.palette.setColor(QPalette::Disabled, QPalette::Base,
                           Mix(option->palette.color(QPalette::Disabled, QPalette::Base), ground, kDisabledInsideFade));
    QProxyStyle::drawPrimitive(element, &faded, painter, widget);
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(EdgeColour(*option, widget), 1));
  const QRect& r = option->rect;
  if (element == PE_IndicatorCheckBox) {
    painter->drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
  } else {
    // Where Fusion draws the circle.
    const qreal radius = (r.width() + (r.width() + 1) % 2) / 2.0 - 1;
    painter->drawEllipse(QPointF(r.center() + QPoint(1, 1)), radius, radius);
  }
  painter->restore();
}
