// The docking panes as the frame fills them: the move comment and the book list.
#include <QDockWidget>

#include "game_texts.h"
#include "list_legal_move.h"
#include "main_frame.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"
#include "workspace_bar_ml.h"

void CMainFrame::StoreComment() {
  QString text;
  if (!detailPane_ || !detailPane_->TakeEditedComment(text)) return;
  // Kept as typed, in UTF-8; an emptied editor clears the comment.
  doc_.Game().Current()->SetComment(text.toStdString());
}

void CMainFrame::ShowComment() {
  if (detailPane_) detailPane_->SetComment(QString::fromStdString(doc_.Game().Current()->comment));
}

void CMainFrame::RefillBookList() {
  const COpenbookCenter* book = doc_.BookCenter();
  if (!book || !movePane_ || !moveDock_->isVisible()) return;
  movePane_->List()->FillFromBook(doc_.Game().Current()->position, book->MoveMap());
}

void CMainFrame::OnPlayMoveMessage(Move m) {
  if (app_.IsEngineBusy() || RefuseInConnMode()) return;
  const CPosition& pos = doc_.Game().Current()->position;
  // The board's own checks: a locked board, a finished game, the engine's turn.
  if (gameOver_ || view_->inputLocked) return;
  if (pos.SideToMove() == EngineSide() && !IsEngineAnalysing()) return;
  OnUserMove(m);
}

void CMainFrame::RefreshBook() {
  if (COpenbookCenter* book = doc_.BookCenter()) book->QueryPosition(doc_.Game().Current()->position);
  RefillBookList();
}
