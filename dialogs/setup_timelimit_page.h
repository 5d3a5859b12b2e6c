// The time-limit page of the settings sheet: a search depth with seconds per move (mode 0)
// or game minutes with an increment per move (mode 1).
#pragma once

#include "vq_property_page.h"

class CSetupManagerEx;
class QLineEdit;
class QRadioButton;

class CSetupTimelimitPage : public CVqPropertyPage {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE = 326;

  explicit CSetupTimelimitPage(CSetupManagerEx& setup, QWidget* parent = nullptr);

  // Stores the mode always, and the mode's pair of values after an edit changed.
  void SaveToSettings() override;
  void FillChoices() override {}
  void LoadFromSettings() override;
  // Mode 0 with depth 22 and 15 seconds; the minutes and increment stay.
  void RestoreDefaults() override;
  void OnInitDialog() override;

  // Checks the pair of the mode chosen now; a failure shows its message and focuses its edit.
  bool Validate();
  bool Changed() const { return changed_; }

 private:
  int ChosenMode() const;
  void ShowMode(int mode);

  CSetupManagerEx& setup_;
  // Loading sets it too, so an opened page stores its values.
  bool changed_ = false;
  QRadioButton* byMove_;
  QRadioButton* byGame_;
  QLineEdit* depth_;
  QLineEdit* seconds_;
  QLineEdit* minutes_;
  QLineEdit* increment_;
};
