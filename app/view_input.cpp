// The board as the person touches it, and how it is painted.
#include <QMouseEvent>
#include <QPainter>

#include "game_controller.h"
#include "setup_manager.h"
#include "vq_ui_view.h"

void CVqUIView::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Only a left press inside the board becomes a square click, with the square found through the
  // current orientation. A right press anywhere asks for the context menu at the screen point.
  if (event->button() == Qt::LeftButton && painter_.IsInBoard(point))
    emit boardClicked(painter_.PointToSquare(point, controller_.Orientation()));
  else if (event->button() == Qt::RightButton)
    emit contextMenuRequested(event->globalPosition().toPoint());
  // The base handler still runs, so QWidget's own press handling is kept.
  QWidget::mousePressEvent(event);
}

void CVqUIView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    const bool onBoard = painter_.IsInBoard(point);
    // A double click off the board still emits, with SQ_NONE and onBoard false, so receivers can
    // act on the view as a whole.
    emit boardDoubleClicked(onBoard ? painter_.PointToSquare(point, controller_.Orientation()) : SQ_NONE, onBoard);
  }
  QWidget::mouseDoubleClickEvent(event);
}

void CVqUIView::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  // Without a background picture, the theme's window colour fills the view.
  if (background_.isNull())
    dc.fillRect(rect(), palette().window());
  else
    dc.fillRect(rect(), QBrush(background_));
  const BoardOrientation orientation = controller_.Orientation();
  const BoardMarks& marks = controller_.Marks();
  // The painter gets the current position's board on every paint, so it draws the game as it
  // stands now.
  painter_.SetBoard(controller_.Game().Current()->position.Board());
  painter_.Draw(dc, orientation, marks.selected, marks.origin);
  const CSetupManagerEx* setup = GetSetupManager();
  // Arrows and dots are drawn when no setup manager exists or when the settings ask for them.
  if (!setup || setup->ui.showarrow) painter_.DrawArrows(dc, controller_.Arrows(), orientation);
  if (marks.selected != SQ_NONE && (!setup || setup->ui.showdot)) {
    std::set<int> targets;
    // The legal targets come as ints and are turned into Squares for DrawDots; a selected square
    // with no legal move draws no dots.
    if (controller_.Doc().GetLegalTargets(marks.selected, targets) > 0) {
      std::set<Square> squares(targets.begin(), targets.end());
      painter_.DrawDots(dc, squares, orientation);
    }
  }
}
