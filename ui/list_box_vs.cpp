/*
 * The constructor repaints the parent on scrolling; the press handler sends right clicks out and
 * repaints under left clicks.
 */
#include "list_box_vs.h"

#include <QMouseEvent>
#include <QScrollBar>

CListBox_Vs::CListBox_Vs(QWidget* parent) : QListWidget(parent) {
  viewport()->setAutoFillBackground(false);
  // The parent's menu comes through rightClicked; a context menu event would reach the
  // parent a second time.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // With no background filled, rows scrolled away would stay on the parent's picture until it
  // repaints.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (QWidget* p = parentWidget()) p->update();
  });
}

void CListBox_Vs::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // Not passed on, so a right click marks no row.
    emit rightClicked(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton)
    if (QWidget* p = parentWidget()) p->update(geometry());
  QListWidget::mousePressEvent(event);
}

int CListBox_Vs::SelectedRow() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}
