#include "workspace_bar_ml.h"

#include <QVBoxLayout>

#include "book_center.h"
#include "book_key.h"
#include "dlg_legal_move.h"
#include "list_legal_move.h"

namespace {

bool StillCurrent(const COpenbookCenter* center, const CPosition& current, std::uint64_t bookKey) {
  return center && BookKey(current) == bookKey;
}

}  // namespace

CWorkSpaceBarMl::CWorkSpaceBarMl(QWidget* parent) : QWidget(parent), dialog_(new CDlgLegalMove(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog_);
  setMinimumSize(200, 100);
  CListLegalMove* list = List();
  connect(list, &CListLegalMove::playMove, this, &CWorkSpaceBarMl::playMove);
  connect(list, &CListLegalMove::toggleValid, this, &CWorkSpaceBarMl::toggleValid);
  connect(list, &CListLegalMove::setScore, this, &CWorkSpaceBarMl::setScore);
}

CListLegalMove* CWorkSpaceBarMl::List() const { return dialog_->List(); }

bool CWorkSpaceBarMl::ToggleBookMoveValid(COpenbookCenter* center, const CPosition& current, std::uint64_t bookKey,
                                          Move move, int row) {
  if (!StillCurrent(center, current, bookKey)) return false;
  const bool on = center->ToggleValid(move);
  // A write the book refuses still shows: the map and the list keep the user's choice.
  center->WriteValid(current, move, on ? 1 : 0);
  List()->ShowValid(row, on);
  return true;
}

bool CWorkSpaceBarMl::SetBookMoveScore(COpenbookCenter* center, const CPosition& current, std::uint64_t bookKey,
                                       Move move, int score) {
  if (!StillCurrent(center, current, bookKey)) return false;
  center->SetScoreInMap(move, score);
  center->WriteScore(current, move, score);
  List()->UpdateScore(move, score);
  return true;
}
