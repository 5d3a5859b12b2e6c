// The board as the person touches it, and how it is painted.
#include <QMouseEvent>
#include <QPainter>

#include "file_list.h"
#include "game_controller.h"
#include "program_paths.h"
#include "setup_manager.h"
#include "vq_ui_view.h"

void CVqUIView::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton && painter_.IsInBoard(point))
    emit boardClicked(painter_.PointToSquare(point, controller_.Orientation()));
  else if (event->button() == Qt::RightButton)
    emit contextMenuRequested(event->globalPosition().toPoint());
  QWidget::mousePressEvent(event);
}

void CVqUIView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDblClk(event->position().toPoint());
  QWidget::mouseDoubleClickEvent(event);
}

void CVqUIView::OnLButtonDblClk(QPoint point) {
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  if (painter_.IsInBoard(point)) {
    const Square s = painter_.PointToSquare(point, controller_.Orientation());
    if (s == SQ_NONE || controller_.Game().Current()->position.PieceOn(s) != EMPTY) return;
    std::string next = NextFileByExtension(GetPieceImgDir(), ".bmp", setup->ui.piece);
    if (next.empty()) next = "default.bmp";
    setup->ui.piece = next;
    painter_.LoadPieces(next);
    RedrawBoard();
    return;
  }
  std::string next;
  for (const char* extension : {".bmp", ".jpg", ".png"}) {
    next = NextFileByExtension(GetViewImgDir(), extension, setup->ui.viewbk);
    if (!next.empty()) break;
  }
  if (next.empty()) next = "default.png";
  if (next == setup->ui.viewbk) return;
  setup->ui.viewbk = next;
  LoadBackgroundBrush();
  update();
}

void CVqUIView::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  if (background_.isNull())
    dc.fillRect(rect(), palette().window());
  else
    dc.fillRect(rect(), QBrush(background_));
  const BoardOrientation orientation = controller_.Orientation();
  const BoardMarks& marks = controller_.Marks();
  painter_.SetBoard(controller_.Game().Current()->position.Board());
  painter_.Draw(dc, orientation, marks.selected, marks.origin);
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup || setup->ui.showarrow) painter_.DrawArrows(dc, controller_.Arrows(), orientation);
  if (marks.selected != SQ_NONE && (!setup || setup->ui.showdot)) {
    std::set<int> targets;
    if (controller_.Doc().GetLegalTargets(marks.selected, targets) > 0) {
      std::set<Square> squares(targets.begin(), targets.end());
      painter_.DrawDots(dc, squares, orientation);
    }
  }
}
