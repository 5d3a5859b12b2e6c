// Asks for a move's new book score; a negative or unreadable entry counts as 0.
#pragma once

#include "vq_sub_dlg.h"

class QLineEdit;

class CDlgObScore : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int SCORE_ID = 1209;

  explicit CDlgObScore(int score, QWidget* parent = nullptr);

  int Score() const { return score_; }

 protected:
  void OnOK() override;
  void OnCancel() override { EndCancel(); }

 private:
  int score_;
  QLineEdit* edit_;
};
