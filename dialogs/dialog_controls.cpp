#include "dialog_controls.h"


#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

QLabel* NewLabel(int id, const QString& text, QWidget* parent) {
  auto* label = NewControl<QLabel>(id, parent);
  label->setText(text);
  return label;
}

QDialogButtonBox* NewOkCancelBox(QDialog* dialog, const QString& ok, const QString& cancel) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* okButton = box->button(QDialogButtonBox::Ok);
  QPushButton* cancelButton = box->button(QDialogButtonBox::Cancel);
  okButton->setObjectName("c1");
  if (!ok.isEmpty()) okButton->setText(ok);
  cancelButton->setObjectName("c2");
  if (!cancel.isEmpty()) cancelButton->setText(cancel);
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}
