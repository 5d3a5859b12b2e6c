/*
 * Watches a toolbar and all its children through one event filter so that Alt-drags can reorder or
 * remove buttons. A press either starts a drag when Alt is held, or is remembered as a plain press
 * that a later move with Alt, past the drag distance, turns into a drag. Moves then place a thin
 * highlight mark at the drop point. Releasing the dragged button works out the target index and
 * emits dropped through a queued call. The filter swallows a drag's mouse events so the button is
 * never clicked, and EndDrag clears the drag state on each new press and on the drop.
 */
#include "toolbar_alt_drag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QToolBar>

namespace {

constexpr int MARK_WIDTH = 2;

}  // namespace

// The toolbar parents both the filter and the mark, so both go with it.
CToolbarAltDrag::CToolbarAltDrag(QToolBar& toolbar)
    : QObject(&toolbar), toolbar_(toolbar), mark_(new QFrame(&toolbar)) {
  mark_->setObjectName("dropmark");
  mark_->setAutoFillBackground(true);
  mark_->setBackgroundRole(QPalette::Highlight);
  mark_->hide();
  toolbar.installEventFilter(this);
  // Children already present get the filter here; later ones get it from the ChildAdded case in
  // eventFilter.
  for (QObject* child : toolbar.children()) child->installEventFilter(this);
}

int CToolbarAltDrag::ButtonIndex(const QWidget* widget) const {
  const QList<QAction*> actions = toolbar_.actions();
  for (int i = 0; i < actions.size(); ++i)
    if (toolbar_.widgetForAction(actions[i]) == widget) return actions[i]->isSeparator() ? -1 : i;
  return -1;
}

int CToolbarAltDrag::DropIndex(QPoint point) const {
  // A point off the toolbar gives -1, which dropped takes as removal.
  if (!toolbar_.rect().contains(point)) return -1;
  const bool along = toolbar_.orientation() == Qt::Horizontal;
  const QList<QAction*> actions = toolbar_.actions();
  for (int i = 0; i < actions.size(); ++i) {
    const QWidget* entry = toolbar_.widgetForAction(actions[i]);
    if (!entry || !entry->isVisible()) continue;
    const QPoint middle = entry->geometry().center();
    // The first visible entry whose middle lies past the point wins. For example, with entries
    // centred at x 12, 36 and 60, a drop at x 40 gives 2. Hidden entries are skipped but still
    // count in the indices.
    if (along ? point.x() < middle.x() : point.y() < middle.y()) return i;
  }
  // Past every middle, the drop goes to the end, given as the action count.
  return static_cast<int>(actions.size());
}

void CToolbarAltDrag::StartDrag(QWidget* button, int index) {
  dragged_ = button;
  from_ = index;
  pressed_ = nullptr;
  // A button pressed before Alt came is no longer pressed: the drop does not click it.
  if (auto* pressable = qobject_cast<QAbstractButton*>(button)) pressable->setDown(false);
  // The closed hand shows while the drag lasts; EndDrag takes it away.
  button->setCursor(Qt::ClosedHandCursor);
}

void CToolbarAltDrag::ShowMark(int index) {
  // At the front of the entry the button would go before, or at the back of the last one.
  const QList<QAction*> actions = toolbar_.actions();
  QRect at;
  bool after = false;
  if (index >= 0 && index < actions.size()) {
    at = toolbar_.widgetForAction(actions[index])->geometry();
  } else if (index >= 0) {
    for (qsizetype i = actions.size() - 1; i >= 0 && at.isNull(); --i)
      if (const QWidget* entry = toolbar_.widgetForAction(actions[i]); entry && entry->isVisible())
        at = entry->geometry();
    after = true;
  }
  if (at.isNull()) {
    mark_->hide();
    return;
  }
  if (toolbar_.orientation() == Qt::Horizontal)
    mark_->setGeometry((after ? at.right() + 1 : at.left()) - MARK_WIDTH / 2, at.top(), MARK_WIDTH, at.height());
  else
    mark_->setGeometry(at.left(), (after ? at.bottom() + 1 : at.top()) - MARK_WIDTH / 2, at.width(), MARK_WIDTH);
  mark_->show();
  // raise keeps the mark above the buttons it overlaps.
  mark_->raise();
}

void CToolbarAltDrag::EndDrag() {
  if (dragged_) dragged_->unsetCursor();
  dragged_ = nullptr;
  pressed_ = nullptr;
  from_ = -1;
  mark_->hide();
}

bool CToolbarAltDrag::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &toolbar_) {
    // Returns false, so the toolbar still handles all its own events.
    if (event->type() == QEvent::ChildAdded) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  // Children that are not widgets pass through untouched.
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      // Any press first clears a leftover drag or plain press, so none outlives a new press.
      EndDrag();
      const int index = ButtonIndex(widget);
      // Only a left press on a draggable entry is acted on; everything else passes through.
      if (press->button() != Qt::LeftButton || index < 0) return false;
      if (!(press->modifiers() & Qt::AltModifier)) {
        pressed_ = widget;
        pressedAt_ = press->globalPosition().toPoint();
        // A plain press is remembered but passed on, so the button still works as usual.
        return false;
      }
      StartDrag(widget, index);
      // Swallowing the Alt press keeps the button from being pressed or clicked.
      return true;
    }
    case QEvent::MouseMove: {
      auto* move = static_cast<QMouseEvent*>(event);
      // A plain press becomes a drag only once Alt is held and the pointer has moved the
      // platform's drag distance from the press point.
      if (widget == pressed_ && (move->modifiers() & Qt::AltModifier) &&
          (move->globalPosition().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
        StartDrag(widget, ButtonIndex(widget));
      if (widget != dragged_) return false;
      // Mapped into the toolbar from screen coordinates, since the event belongs to the button.
      ShowMark(DropIndex(toolbar_.mapFromGlobal(move->globalPosition().toPoint())));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* release = static_cast<QMouseEvent*>(event);
      // Any release ends a pending plain press.
      pressed_ = nullptr;
      if (widget != dragged_ || release->button() != Qt::LeftButton) return false;
      // from_ is copied before EndDrag resets it to -1.
      const int from = from_, to = DropIndex(toolbar_.mapFromGlobal(release->globalPosition().toPoint()));
      EndDrag();
      // The owner refills the toolbar, which takes the dragged button away: not under its own event.
      QMetaObject::invokeMethod(
          this, [this, from, to] { emit dropped(from, to); }, Qt::QueuedConnection);
      return true;
    }
    default:
      return false;
  }
}
