// Editing the header of a game: event, site, date, round, players, teams, annotator and
// result. OK stores what was typed; an emptied edit leaves its field as it was, and a text
// left as shown is stored back exactly as it was, however long.
#pragma once

#include <array>
#include <string>

#include "vq_sub_dlg.h"

struct CGameHeader;
class QComboBox;
class QLineEdit;

class CDlgGameHeader : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE_ID = 169;
  static constexpr int FIRST_EDIT_ID = 1084;  // 1084-1092, in the order of the header fields
  static constexpr int RESULT_LIST_ID = 1093;
  static constexpr int FIELD_COUNT = 9;

  explicit CDlgGameHeader(CGameHeader& header, QWidget* parent = nullptr);

 protected:
  void OnOK() override;
  void OnCancel() override { EndCancel(); }

 private:
  void ShowHeader();

  CGameHeader& header_;
  std::array<QLineEdit*, FIELD_COUNT> edits_{};
  // What each edit was given, in GBK: OK stores it back unchanged unless the text was edited.
  std::array<std::string, FIELD_COUNT> shown_;
  QComboBox* result_;
};
