// The rows of a CBL library's game list for a table view. A row's record is read, and its
// texts converted from GBK, only when the view asks for one of its cells, so a library of
// millions of games lists at once; texts are shown on one line.
#pragma once

#include <QAbstractTableModel>
#include <array>

#include "cbl_game_list.h"

class CCblGameListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { COL_NO, COL_TITLE, COL_RED, COL_BLACK, COL_RESULT, COLUMN_COUNT };

  // The records outlive the model.
  CCblGameListModel(const CCblRecords& records, std::size_t rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The record a row shows.
  std::string_view Record(int row) const { return records_.Record(static_cast<std::size_t>(row)); }

 private:
  const CCblRecords& records_;
  int rows_;
  std::array<QString, 4> resultTexts_;  // by GameResult
  std::array<QString, COLUMN_COUNT> headers_;
};
