// The entry to the arena: the player's nickname and gender, the level to play among those
// reached, and the opponent's picture and the player's record at that level. OK stores them
// in the settings' arena group.
#pragma once

#include <array>

#include "setup_manager.h"
#include "vq_sub_dlg.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDlgArena : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE_ID = 211;
  static constexpr int NICKNAME_ID = 1185;
  static constexpr int GENDER_ID = 1188;
  static constexpr int FIRST_LEVEL_ID = 1189;  // 1189-1198, levels 1 to 10
  static constexpr int PICTURE_ID = 1199;
  static constexpr int WINS_ID = 1204;
  static constexpr int DRAWS_ID = 1205;
  static constexpr int LOSSES_ID = 1206;
  static constexpr int PICTURE_SIZE = 128;

  explicit CDlgArena(QWidget* parent = nullptr);

 protected:
  void OnOK() override;
  void OnCancel() override { EndCancel(); }

 private:
  void LoadFromSettings();
  void SaveToSettings();
  // The picture and the record of level (0-9).
  void ShowLevel(int level);
  void ShowEnemyPicture(int level);

  QLineEdit* nickname_;
  QComboBox* gender_;
  QButtonGroup* levels_;
  std::array<QRadioButton*, ARENA_LEVELS> levelButtons_{};
  QLabel* picture_;
  QLabel* wins_;
  QLabel* losses_;
  QLabel* draws_;
};
