#include "docking_menu_bar.h"

#include <QMenu>
#include <QMouseEvent>
#include <QMenuBar>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

namespace {

// A menu's title in the column: a button that opens the menu beside the bar, towards the
// window's middle, with no arrow, as the titles of a menu bar have none.
class CMenuTitleButton : public QToolButton {
 public:
  CMenuTitleButton(QMenu* menu, QWidget* parent) : QToolButton(parent), menu_(menu) {
    // The button shows the menu's title, as the menu bar does.
    setDefaultAction(menu->menuAction());
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) {
      QToolButton::mousePressEvent(event);
      return;
    }
    const QWidget& bar = *parentWidget();
    const QRect beside(bar.mapToGlobal(QPoint(0, 0)), bar.size());
    const int top = mapToGlobal(QPoint(0, 0)).y();
    const bool leftwards = beside.center().x() > window()->geometry().center().x();
    const QPoint at = leftwards ? QPoint(beside.left() - menu_->sizeHint().width(), top) : QPoint(beside.right() + 1, top);
    setDown(true);
    menu_->exec(at);
    setDown(false);
  }
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
  }

 private:
  QMenu* menu_;
};

}  // namespace

CDockingMenuBar::CDockingMenuBar(QWidget* parent) : QToolBar(parent), menus_(new QMenuBar(this)) {
  setObjectName("menubar");
  setAllowedAreas(Qt::AllToolBarAreas);
  // A menu bar of its own window would take the window's keys away from the frame.
  setFloatable(false);
  menus_->setNativeMenuBar(false);
  menusAction_ = addWidget(menus_);
  connect(this, &QToolBar::orientationChanged, this, &CDockingMenuBar::ShowAlong);
}

QMenu* CDockingMenuBar::AddMenu(const QString& title) {
  QMenu* menu = menus_->addMenu(title);
  QAction* button = addWidget(new CMenuTitleButton(menu, this));
  button->setVisible(orientation() == Qt::Vertical);
  column_.push_back(button);
  return menu;
}

void CDockingMenuBar::ShowAlong(Qt::Orientation orientation) {
  menusAction_->setVisible(orientation == Qt::Horizontal);
  for (QAction* button : column_) button->setVisible(orientation == Qt::Vertical);
}
