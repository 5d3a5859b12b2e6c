// The base of the program's dialogs: neither Enter nor Escape closes a dialog until the
// derived dialog says what OK and Cancel do.
#pragma once

#include <QDialog>

class CVqSubDlg_abs : public QDialog {
  Q_OBJECT

 public:
  // templateId names the form; it becomes the dialog's object name ("d<id>").
  explicit CVqSubDlg_abs(int templateId, QWidget* parent = nullptr);

  // Enter, an OK button and accept() come here; Escape, the close box and reject() go to OnCancel.
  void accept() final { OnOK(); }
  void reject() final { OnCancel(); }

 protected:
  virtual void OnOK() {}
  virtual void OnCancel() {}
  // What a derived OnOK or OnCancel calls to close the dialog.
  void EndOk() { QDialog::done(Accepted); }
  void EndCancel() { QDialog::done(Rejected); }

  // A form larger than the screen opens at the screen's size, its lists giving up room.
  void showEvent(QShowEvent* event) override;
};
