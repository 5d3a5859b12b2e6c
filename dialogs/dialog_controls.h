// Building blocks of the forms: controls named after their ids and the OK and Cancel row.
#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QWidget;

// A child control named after its id ("c<id>"), so that tests and texts can find it.
template <class Control>
Control* NewControl(int id, QWidget* parent) {
  auto* control = new Control(parent);
  control->setObjectName(QStringLiteral("c%1").arg(id));
  return control;
}
QLabel* NewLabel(int id, const QString& text, QWidget* parent);
// OK (1) and Cancel (2), wired to the dialog's accept and reject; an empty text keeps the
// platform's label.
QDialogButtonBox* NewOkCancelBox(QDialog* dialog, const QString& ok = {}, const QString& cancel = {});
