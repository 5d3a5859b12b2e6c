// The game numbers of a library for its drop-down list, 1 to the number of games, each made
// when the list asks for its row: a library may hold millions of games, and an item per game
// would hold them all.
#pragma once

#include <QAbstractListModel>

class CGameNumberModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void SetCount(int count);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  int count_ = 0;
};
