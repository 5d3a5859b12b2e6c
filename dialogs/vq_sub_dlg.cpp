#include "vq_sub_dlg.h"

#include "dialog_units.h"

CVqSubDlg_abs::CVqSubDlg_abs(int templateId, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("d%1").arg(templateId));
  setFont(FormFont());
}
