/*
 * Serves the CBL game list to a table view. A row's record is read through ReadCblGameRow only
 * when data asks for one of its text cells. The result texts and column headers are looked up once
 * in the constructor and kept in arrays indexed by GameResult and by column. The row count is
 * fixed at construction and clamped to INT_MAX, because Qt models count rows in int.
 */
#include "cbl_game_list_model.h"

#include <algorithm>
#include <climits>

#include "lang_text.h"
#include "plain_text.h"
#include "program_texts.h"

namespace {

QString Shown(std::string_view gbk) { return OneLineText(GbkToQString(gbk)); }

}  // namespace

CCblGameListModel::CCblGameListModel(const CCblRecords& records, std::size_t rows, QObject* parent)
    : QAbstractTableModel(parent), records_(records), rows_(static_cast<int>(std::min<std::size_t>(rows, INT_MAX))) {
  for (GameResult result : {RESULT_RED_WINS, RESULT_BLACK_WINS, RESULT_DRAW, RESULT_NONE})
    resultTexts_[result] = QStr(GetResultText(result));
  constexpr std::array<const char16_t*, COLUMN_COUNT> keys{u"lstcol_no", u"lstcol_title", u"lstcol_white",
                                                           u"lstcol_black", u"lstcol_result"};
  for (int column = 0; column < COLUMN_COUNT; ++column) headers_[column] = LangText(u"DlgCblInfo", keys[column]);
}

int CCblGameListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int CCblGameListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : COLUMN_COUNT; }

QVariant CCblGameListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  // The number column needs no record read, so it shows even for a record whose fields run past
  // its end; row 0 shows 1.
  if (index.column() == COL_NO) return QString::number(index.row() + 1);
  CblGameRow row;
  // A record whose leading fields cannot be read leaves its text cells empty.
  if (!ReadCblGameRow(Record(index.row()), row)) return {};
  switch (index.column()) {
    case COL_TITLE:
      return Shown(row.title);
    case COL_RED:
      return Shown(row.red);
    case COL_BLACK:
      return Shown(row.black);
    case COL_RESULT:
      return resultTexts_[row.result];
    default:
      return {};
  }
}

QVariant CCblGameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT) return {};
  if (role == Qt::DisplayRole) return headers_[section];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}
