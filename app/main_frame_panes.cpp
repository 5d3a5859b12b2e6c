// The docking panes as the frame fills them: the move comment and the book list.
#include "lang_text.h"
#include "main_frame.h"
#include "vq_ui_doc.h"
#include "workspace_bar_detail.h"

void CMainFrame::StoreComment() {
  QString text;
  if (!detailPane_ || !detailPane_->TakeEditedComment(text)) return;
  // Kept as typed, in UTF-8; an emptied editor clears the comment.
  doc_.Game().current->SetComment(text.toStdString());
}

void CMainFrame::ShowComment() {
  if (detailPane_) detailPane_->SetComment(QString::fromStdString(doc_.Game().current->comment));
}

void CMainFrame::RefillBookList() {}

void CMainFrame::RefreshBook() {
  if (COpenbookCenter* book = doc_.BookCenter()) book->QueryPosition(doc_.Game().current->position);
  RefillBookList();
}
