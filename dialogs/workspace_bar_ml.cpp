/*
 * Wraps the legal-move dialog so it fills the pane edge to edge, and passes its list's signals on
 * as the pane's own.
 */
#include "workspace_bar_ml.h"

#include <QVBoxLayout>

#include "dlg_legal_move.h"
#include "list_legal_move.h"

CWorkSpaceBarMl::CWorkSpaceBarMl(QWidget* parent) : QWidget(parent), dialog_(new CDlgLegalMove(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog_);
  setMinimumSize(200, 100);
  CListLegalMove* list = List();
  // Signal-to-signal connections, so the frame connects to the pane and never reaches into the
  // list.
  connect(list, &CListLegalMove::playMove, this, &CWorkSpaceBarMl::playMove);
  connect(list, &CListLegalMove::toggleValid, this, &CWorkSpaceBarMl::toggleValid);
  connect(list, &CListLegalMove::setScore, this, &CWorkSpaceBarMl::setScore);
}

CListLegalMove* CWorkSpaceBarMl::List() const { return dialog_->List(); }
