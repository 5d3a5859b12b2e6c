/*
 * Serves the numbers 1 to count as a flat list, working out each row's text when it is asked for;
 * SetCount resets the model so views reload.
 */
#include "game_number_model.h"

void CGameNumberModel::SetCount(int count) {
  beginResetModel();
  count_ = count;
  endResetModel();
}

// Only the invisible root has children, which keeps the model a flat list.
int CGameNumberModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

QVariant CGameNumberModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count_ || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  // Rows are zero-based and games start at one, so row 0 shows "1".
  return QString::number(index.row() + 1);
}
