// The interface page of the settings sheet: visual theme, window and board size, the piece,
// board and view pictures, the view font and five display switches.
#pragma once

#include <array>

#include "vq_property_page.h"

class CSetupManagerEx;
class QCheckBox;
class QComboBox;
class QPushButton;

class CSetupUIPage : public CVqPropertyPage {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE = 167;
  // The display switches: clocks, move list, arrows, dots, always on top.
  static constexpr int SWITCHES = 5;

  explicit CSetupUIPage(CSetupManagerEx& setup, QWidget* parent = nullptr);

  // Stores only after a change on the page; applies the theme at once.
  void SaveToSettings() override;
  void FillChoices() override;
  void LoadFromSettings() override;
  // The page has no defaults button.
  void RestoreDefaults() override {}
  void OnInitDialog() override;

  // Something on the page was changed since it opened.
  bool Changed() const { return changed_; }
  // The font button: a confirmed font and colour go to the settings at once.
  void OnChangeFont();

 private:
  void MarkChanged() { changed_ = true; }

  CSetupManagerEx& setup_;
  bool changed_ = false;
  QComboBox* theme_;
  QComboBox* windowSize_;
  QComboBox* boardSize_;
  QComboBox* piece_;
  QComboBox* board_;
  QComboBox* view_;
  std::array<QCheckBox*, SWITCHES> switches_{};
  QPushButton* font_;
};
