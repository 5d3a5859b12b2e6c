// The information of a CBL game library: its texts and the list of its games. OK imports
// the chosen game into the game given, which is touched only when the import succeeds.
#pragma once

#include <cstdint>

#include "vq_sub_dlg.h"

class CCblGameListModel;
class CCblRecords;
class CGameChess;
class QLabel;
class QPlainTextEdit;
class QTableView;

class CDlgCblInfo : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE_ID = 209;
  static constexpr int NAME_ID = 1164;
  static constexpr int AUTHOR_ID = 1165;
  static constexpr int DATE_ID = 1166;
  static constexpr int COUNT_ID = 1167;
  static constexpr int NOTE_ID = 1168;
  static constexpr int LIST_ID = 1169;

  // The library as it was unpacked; the caller keeps it alive while the dialog lives.
  CDlgCblInfo(const CCblRecords& records, CGameChess& game, QWidget* parent = nullptr);

  // The offset of the first game record, or CBL_HEADER_UNREADABLE.
  std::int64_t FirstRecordOffset() const { return firstRecord_; }
  QTableView* GameList() const { return list_; }

 protected:
  // Imports the chosen game. Nothing chosen closes as cancelled, so the caller keeps its
  // game; a failed import is reported and the dialog stays open.
  void OnOK() override;
  void OnCancel() override { EndCancel(); }

 private:
  void ParseHeader();
  void FillGameList();

  const CCblRecords& records_;
  CGameChess& game_;
  std::int64_t firstRecord_ = 0;
  QLabel* name_;
  QLabel* author_;
  QLabel* date_;
  QLabel* count_;
  QPlainTextEdit* note_;
  QTableView* list_;
  CCblGameListModel* model_ = nullptr;
};
