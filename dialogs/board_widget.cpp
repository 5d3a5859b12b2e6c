#include "board_widget.h"

#include <QMouseEvent>
#include <QPainter>

CBoardWidget::CBoardWidget(int pieceSize, QWidget* parent) : QWidget(parent), pieceSize_(pieceSize) {
  setObjectName(QStringLiteral("board"));
  painter_.SetOwner(this);
  // A board that is made hidden, such as the variation board's, reads its pictures only if
  // it is ever shown.
  painter_.SetPieceSize(pieceSize_);
  setFixedSize(painter_.Geometry().ImageRect().size());
}

void CBoardWidget::ReloadPictures() {
  painter_.LoadSettingPictures();
  picturesLoaded_ = true;
  update();
}

void CBoardWidget::showEvent(QShowEvent* event) {
  if (!picturesLoaded_) ReloadPictures();
  QWidget::showEvent(event);
}

void CBoardWidget::Show(const std::uint8_t* board, BoardOrientation orientation, Square destination, Square origin) {
  painter_.SetBoard(board);
  orientation_ = orientation;
  destination_ = destination;
  origin_ = origin;
  update();
}

void CBoardWidget::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  painter_.Draw(dc, orientation_, destination_, origin_);
}

void CBoardWidget::mousePressEvent(QMouseEvent* event) {
  // Taken here: a click on the board must not reach the owner as a click beside it.
  event->accept();
  emit pressed(event->button(), event->position().toPoint());
}
