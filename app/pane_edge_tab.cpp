/*
 * Draws a folded pane's tab as a button painted with the style's own tab drawing, shaped for the
 * window edge it stands on. The constructor fixes icon, title and edge, and SetOut switches the
 * chosen-tab look. sizeHint measures icon and title along the edge and swaps width and height for
 * the left and right edges, so the tab shape that paintEvent draws fills the button.
 */
#include "pane_edge_tab.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

namespace {

constexpr int ICON_SIZE = 16;
// Room around the tab's contents, along the edge and across it.
constexpr int PADDING_ALONG = 10;
constexpr int PADDING_ACROSS = 6;

// Maps the window edge to the tab shape a tab bar on that side uses; the top edge, and any value
// the switch does not name, falls back to RoundedNorth.
QTabBar::Shape ShapeOn(Qt::Edge edge) {
  switch (edge) {
    case Qt::LeftEdge:
      return QTabBar::RoundedWest;
    case Qt::RightEdge:
      return QTabBar::RoundedEast;
    case Qt::BottomEdge:
      return QTabBar::RoundedSouth;
    case Qt::TopEdge:
      break;
  }
  return QTabBar::RoundedNorth;
}

}  // namespace

CPaneEdgeTab::CPaneEdgeTab(const QIcon& icon, const QString& title, Qt::Edge edge, QWidget* parent)
    : QAbstractButton(parent), edge_(edge) {
  setIcon(icon);
  setIconSize(QSize(ICON_SIZE, ICON_SIZE));
  setText(title);
  setToolTip(title);
  // The tab never takes keyboard focus, so clicking it leaves focus where it was.
  setFocusPolicy(Qt::NoFocus);
  // WA_Hover gives the widget hover repaints, so the style can draw its hover look.
  setAttribute(Qt::WA_Hover);
}

void CPaneEdgeTab::SetOut(bool out) {
  out_ = out;
  update();
}

QSize CPaneEdgeTab::sizeHint() const {
  // The 4 is the gap between icon and title. For example, a title 60 pixels wide gives 16 + 4 + 60
  // + 20 = 100 along, and a 14-pixel font gives max(16, 14) + 12 = 28 across.
  const int along = ICON_SIZE + 4 + fontMetrics().horizontalAdvance(text()) + 2 * PADDING_ALONG;
  const int across = std::max(ICON_SIZE, fontMetrics().height()) + 2 * PADDING_ACROSS;
  return Vertical() ? QSize(across, along) : QSize(along, across);
}

void CPaneEdgeTab::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTab option;
  option.initFrom(this);
  option.shape = ShapeOn(edge_);
  option.text = text();
  option.icon = icon();
  option.iconSize = iconSize();
  // OnlyOneTab has the style finish both ends of the tab, since it stands alone and not in a bar.
  option.position = QStyleOptionTab::OnlyOneTab;
  // Drawn as chosen while the pane is out or while the button is held down, so a press shows at
  // once.
  if (out_ || isDown()) option.state |= QStyle::State_Selected;
  painter.drawControl(QStyle::CE_TabBarTab, option);
}
