#include "dlg_ob_score.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "lang_text.h"
#include "number_controls.h"

CDlgObScore::CDlgObScore(int score, QWidget* parent)
    : CVqSubDlg_abs(214, parent), score_(score), edit_(new QLineEdit(this)) {
  setWindowTitle(LangText(u"Mainframe", u"update_score"));
  edit_->setObjectName("c1209");
  edit_->setText(IntToCString(score));
  edit_->selectAll();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("c1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("c2");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgObScore::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgObScore::reject);
}

void CDlgObScore::OnOK() {
  score_ = std::max(CStringToInt(edit_->text()), 0);
  EndOk();
}
