/*
 * Builds the opening-book page's check box, book list and move-count edit, and moves their values
 * between the page and setup_.openbook. OnInitDialog clears bookChanged_ before the base page
 * fills the list and loads the settings. Whenever SaveToSettings picks another file it records the
 * name it replaces, so that KeepOpenBook can put that name back into the settings and the list
 * when the sheet cannot open the new book.
 */
#include "setup_openbook_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "control_helpers.h"
#include "number_controls.h"
#include "program_paths.h"
#include "setup_controls.h"
#include "setup_manager.h"

CSetupOpenbookPage::CSetupOpenbookPage(CSetupManagerEx& setup, QWidget* parent)
    : CVqPropertyPage(TEMPLATE, parent),
      setup_(setup),
      use_(NewControl<QCheckBox>(1076, this)),
      files_(NewFileList(1077, this)),
      leave_(NewControl<QLineEdit>(1078, this)) {
  leave_->setMaximumWidth(80);
  auto* grid = new QGridLayout;
  grid->addWidget(use_, 0, 0, 1, 3);
  grid->addWidget(NewControl<CPlainLabel>(1128, this), 1, 0);
  grid->addWidget(files_, 1, 1, 1, 2);
  grid->addWidget(NewControl<CPlainLabel>(1129, this), 2, 0);
  auto* count = new QHBoxLayout;
  count->addWidget(leave_);
  count->addWidget(NewControl<CPlainLabel>(1130, this));
  count->addStretch(1);
  grid->addLayout(count, 2, 1, 1, 2);
  grid->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch(1);

  // clicked comes only from the user, not from setChecked, so the enabling follows clicks and not
  // the loading of the settings.
  connect(use_, &QCheckBox::clicked, this, &CSetupOpenbookPage::OnUseClicked);
}

void CSetupOpenbookPage::OnInitDialog() {
  bookChanged_ = false;
  CVqPropertyPage::OnInitDialog();
  SetControlTexts(this, {{1076, u"ob_use"}, {1128, u"ob_filename"}, {1129, u"ob_leave"}, {1130, u"ob_nocheck"}});
}

void CSetupOpenbookPage::FillChoices() { FillComboWithFiles(GetOpenbookDir(), ".obk", true, files_); }

void CSetupOpenbookPage::LoadFromSettings() {
  const OpenbookSettings& book = setup_.openbook;
  use_->setChecked(book.use);
  SelectExactOrFirst(files_, QString::fromStdString(book.name));
  leave_->setText(IntToCString(book.leave));
}

void CSetupOpenbookPage::OnUseClicked(bool use) {
  files_->setEnabled(use);
  leave_->setEnabled(use);
}

void CSetupOpenbookPage::SaveToSettings() {
  bookChanged_ = false;
  OpenbookSettings& book = setup_.openbook;
  book.use = use_->isChecked();
  // With the book off, the stored name and leave count stay as they are, whatever the list and
  // edit show.
  if (!book.use) return;
  // An empty list has index -1 and leaves the name alone; Validate refuses that case when the book
  // is on.
  if (files_->currentIndex() >= 0) {
    const QString chosen = files_->currentText();
    // The comparison ignores case, so choosing "Main.obk" while "main.obk" is stored is no change
    // and bookChanged_ stays false.
    if (chosen.compare(QString::fromStdString(book.name), Qt::CaseInsensitive) != 0) {
      // Kept for KeepOpenBook, which restores it if the host cannot open the new book.
      previousBook_ = book.name;
      book.name = chosen.toStdString();
      bookChanged_ = true;
    }
  }
  book.leave = CStringToInt(leave_->text());
}

bool CSetupOpenbookPage::Validate() {
  // A missing file is reported before the count is checked, and only the first failure shows a
  // message.
  if (use_->isChecked() && files_->currentIndex() < 0) {
    ShowSetupMessage(this, u"ob_nofile");
    return false;
  }
  return CheckEditRange(this, leave_, BOOK_LEAVE_RANGE, u"ob_oversize");
}

void CSetupOpenbookPage::KeepOpenBook() {
  setup_.openbook.name = previousBook_;
  SelectExactOrFirst(files_, QString::fromStdString(previousBook_));
}
