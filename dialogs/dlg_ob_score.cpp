/*
 * Shows a fixed-size dialog with one edit that starts with the current score, all selected, so
 * typing replaces it. OK reads the edit into the score and closes.
 */
#include "dlg_ob_score.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "control_helpers.h"
#include "dialog_controls.h"
#include "lang_text.h"
#include "number_controls.h"

CDlgObScore::CDlgObScore(int score, QWidget* parent)
    : CVqSubDlg_abs(214, parent), score_(score), edit_(new QLineEdit(this)) {
  setWindowTitle(LangText(u"Mainframe", u"update_score"));
  edit_->setObjectName(ControlName(SCORE_ID));
  edit_->setText(IntToCString(score));
  edit_->selectAll();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  layout->addWidget(NewOkCancelBox(this));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CDlgObScore::OnOK() {
  // The lower clamp turns any negative entry, such as -5, into 0; Score() returns this value
  // afterwards.
  score_ = std::max(CStringToInt(edit_->text()), 0);
  EndOk();
}
