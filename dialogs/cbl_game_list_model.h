// The rows of a CBL library's game list for a table view. Texts are converted from GBK only
// when the view asks for a cell, so listing a large library costs no conversions up front, and
// shown on one line.
#pragma once

#include <QAbstractTableModel>
#include <array>
#include <vector>

#include "cbl_game_list.h"

class CCblGameListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { COL_NO, COL_TITLE, COL_RED, COL_BLACK, COL_RESULT, COLUMN_COUNT };

  explicit CCblGameListModel(std::vector<CblGameRow> rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  const std::vector<CblGameRow>& Rows() const { return rows_; }

 private:
  std::vector<CblGameRow> rows_;
  std::array<QString, 4> resultTexts_;  // by GameResult
  std::array<QString, COLUMN_COUNT> headers_;
};
