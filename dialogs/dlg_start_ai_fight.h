// The settings of a match between two engines: names and files of both engines, depth and
// seconds per move, threads, hash size, rounds, and the file of start positions. OK checks
// every value and stores them in the match settings.
#pragma once

#include <array>

#include "setup_manager.h"
#include "vq_sub_dlg.h"

class QLineEdit;
class QPushButton;

class CDlgStartAiFight : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE_ID = 213;
  static constexpr std::array<int, 2> NAME_IDS{1204, 1206};
  static constexpr std::array<int, 2> PATH_IDS{1145, 1146};
  static constexpr int DEPTH_ID = 1070;
  static constexpr int SECONDS_ID = 1071;
  static constexpr int THREADS_ID = 1072;
  static constexpr int HASH_ID = 1073;
  static constexpr int ROUNDS_ID = 1087;
  static constexpr int FEN_FILE_ID = 1117;

  explicit CDlgStartAiFight(QWidget* parent = nullptr);

  // All checks in order; false, after saying why, at the first failure.
  bool Validate();
  // Engine 0 or 1: a bare file name is looked for in the engine folder; an empty name edit
  // gets the file's name without its extension.
  bool CheckEnginePath(int engine);
  bool CheckRange(QLineEdit* edit, SettingRange range);
  // Opens the start-position file of the match folder with the desktop's program.
  void OnOpenFenFile();

 protected:
  void OnOK() override;
  void OnCancel() override { EndCancel(); }

 private:
  void LoadFromSettings();
  void SaveToSettings();
  void BrowseEngine(int engine);
  // Shows the message and gives the edit the focus; false.
  bool Refuse(QLineEdit* edit, const QString& message);

  std::array<QLineEdit*, 2> names_{};
  std::array<QLineEdit*, 2> paths_{};
  QLineEdit* depth_;
  QLineEdit* seconds_;
  QLineEdit* threads_;
  QLineEdit* hash_;
  QLineEdit* rounds_;
  QPushButton* fenFile_;
};
