/*
 * Builds the dialogs' shared controls: labels with text, line edits without a length cap, fixed
 * pane colours, and an OK/Cancel box wired to its dialog.
 */
#include "dialog_controls.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <limits>

CPlainLabel* NewLabel(int id, const QString& text, QWidget* parent) {
  auto* label = NewControl<CPlainLabel>(id, parent);
  label->setText(text);
  return label;
}

QLineEdit* NewTextEdit(int id, QWidget* parent) {
  auto* edit = NewControl<QLineEdit>(id, parent);
  edit->setMaxLength(std::numeric_limits<int>::max());
  return edit;
}

void SetPaneColours(QWidget* control) {
  QPalette palette = control->palette();
  // Base is the ground of text-entry and list panes and Text is its foreground; setting both keeps
  // the text readable under a dark theme.
  palette.setColor(QPalette::Base, QColor(0xDC, 0xED, 0xF5));
  palette.setColor(QPalette::Text, Qt::black);
  control->setPalette(palette);
}

QDialogButtonBox* NewOkCancelBox(QDialog* dialog, const QString& ok, const QString& cancel) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* okButton = box->button(QDialogButtonBox::Ok);
  QPushButton* cancelButton = box->button(QDialogButtonBox::Cancel);
  // The names c1 and c2 follow the same c<id> pattern as other controls, with ids 1 and 2, so
  // these buttons can be found in the same way.
  okButton->setObjectName("c1");
  if (!ok.isEmpty()) okButton->setText(ok);
  cancelButton->setObjectName("c2");
  if (!cancel.isEmpty()) cancelButton->setText(cancel);
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}
