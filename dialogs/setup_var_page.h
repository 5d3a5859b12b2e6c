// The "other" page of the settings sheet: draw rule, engine log, sounds, automatic saving and
// Chinese move notation.
#pragma once

#include <array>

#include "vq_property_page.h"

class CSetupManagerEx;
class QCheckBox;

class CSetupVarPage : public CVqPropertyPage {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE = 327;
  static constexpr int SWITCHES = 7;

  explicit CSetupVarPage(CSetupManagerEx& setup, QWidget* parent = nullptr);

  // Stores the switches only after one of them was clicked.
  void SaveToSettings() override;
  void FillChoices() override {}
  void LoadFromSettings() override;
  // The page has no defaults button.
  void RestoreDefaults() override {}
  void OnInitDialog() override;

  bool Changed() const { return changed_; }

 private:
  CSetupManagerEx& setup_;
  bool changed_ = false;
  std::array<QCheckBox*, SWITCHES> switches_{};
};
