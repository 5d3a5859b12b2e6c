#include "docking_menu_bar.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

// A menu's title in the column: a button that opens the menu beside the bar, towards the
// window's middle, with no arrow, as the titles of a menu bar have none.
class CMenuTitleButton : public QToolButton {
 public:
  CMenuTitleButton(QMenu* menu, QWidget* parent) : QToolButton(parent) {
    setText(menu->title());
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    menu->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // While the column stands on a side its buttons alone open the menus: the menu stands
    // beside the whole bar, not only beside the button.
    if (event->type() == QEvent::Show && isVisible()) {
      auto* menu = static_cast<QMenu*>(watched);
      const QWidget& bar = *parentWidget();
      const QRect beside(bar.mapToGlobal(QPoint(0, 0)), bar.size());
      const bool leftwards = beside.center().x() > window()->geometry().center().x();
      menu->move(leftwards ? beside.left() - menu->width() : beside.right() + 1, menu->y());
    }
    return QToolButton::eventFilter(watched, event);
  }
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
  }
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
  // The menus belong to the bar, not to the menu bar along the top: that is disabled with its
  // entry while the bar stands on a side, and would disable its children with it.
  auto* menu = new QMenu(title, this);
  menus_->addMenu(menu);
  QAction* button = addWidget(new CMenuTitleButton(menu, this));
  button->setVisible(orientation() == Qt::Vertical);
  column_.push_back(button);
  return menu;
}

void CDockingMenuBar::ShowAlong(Qt::Orientation orientation) {
  menusAction_->setVisible(orientation == Qt::Horizontal);
  for (QAction* button : column_) button->setVisible(orientation == Qt::Vertical);
  // Along the top or the bottom the menu bar answers the keys itself.
  if (orientation == Qt::Vertical)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
  altAlone_ = false;
}

void CDockingMenuBar::OpenInColumn(qsizetype index) {
  const auto count = static_cast<qsizetype>(column_.size());
  auto* button =
      qobject_cast<QToolButton*>(widgetForAction(column_[static_cast<std::size_t>((index + count) % count)]));
  // Not under the key that asked: the menu runs a loop of its own until it closes.
  QTimer::singleShot(0, button, &QToolButton::showMenu);
}

bool CDockingMenuBar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      altAlone_ = key->key() == Qt::Key_Alt && !(key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier));
      auto* menu = qobject_cast<QMenu*>(watched);
      const auto shown = std::ranges::find_if(column_, [this, menu](QAction* button) {
        return menu && qobject_cast<QToolButton*>(widgetForAction(button))->menu() == menu;
      });
      // Right into a sub-menu stays the menu's own.
      const bool intoSubMenu = menu && menu->activeAction() && menu->activeAction()->menu();
      if (shown == column_.end() || (key->key() != Qt::Key_Left && (key->key() != Qt::Key_Right || intoSubMenu))) break;
      menu->close();
      OpenInColumn((shown - column_.begin()) + (key->key() == Qt::Key_Left ? -1 : 1));
      return true;
    }
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && std::exchange(altAlone_, false) &&
          !QApplication::activePopupWidget() && isVisible())
        OpenInColumn(0);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
      altAlone_ = false;
      break;
    default:
      break;
  }
  return QToolBar::eventFilter(watched, event);
}
