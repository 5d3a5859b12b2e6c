#include "vq_sub_dlg.h"

#include <QScreen>
#include <QShowEvent>

#include "dialog_units.h"

CVqSubDlg_abs::CVqSubDlg_abs(int templateId, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("d%1").arg(templateId));
  setFont(FormFont());
}

void CVqSubDlg_abs::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    // The window's frame, where the desktop has told it, comes off the room.
    const QSize frame = frameGeometry().size() - size();
    const QSize room = screen()->availableGeometry().size() - frame;
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
  }
  QDialog::showEvent(event);
}
