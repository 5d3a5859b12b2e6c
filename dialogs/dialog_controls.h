// Building blocks of the forms: controls named after their ids, labels and line edits for
// texts from outside, and the OK and Cancel row.
#pragma once

#include <QString>
#include <type_traits>

#include "control_helpers.h"
#include "plain_text.h"

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A child control named after its id ("c<id>"), so that tests and texts can find it.
template <class Control>
Control* NewControl(int id, QWidget* parent) {
  static_assert(!std::is_same_v<Control, QLabel>, "a label is a CPlainLabel: texts from outside are never rich text");
  auto* control = new Control(parent);
  control->setObjectName(ControlName(id));
  return control;
}
CPlainLabel* NewLabel(int id, const QString& text, QWidget* parent);
// A line edit for a text from outside (a game's header, a setting): it takes the text whole,
// however long, where a line edit would cut it at 32,767 characters.
QLineEdit* NewTextEdit(int id, QWidget* parent);
// The panes' light blue ground with black text, whatever the theme.
void SetPaneColours(QWidget* control);
// OK (1) and Cancel (2), wired to the dialog's accept and reject; an empty text keeps the
// platform's label.
QDialogButtonBox* NewOkCancelBox(QDialog* dialog, const QString& ok = {}, const QString& cancel = {});
