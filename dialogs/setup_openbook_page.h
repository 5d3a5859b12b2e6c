// The opening-book page of the settings sheet: book use, the book file and after how many
// moves the book is no longer asked.
#pragma once

#include <string>

#include "vq_property_page.h"

class CSetupManagerEx;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CSetupOpenbookPage : public CVqPropertyPage {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE = 325;

  explicit CSetupOpenbookPage(CSetupManagerEx& setup, QWidget* parent = nullptr);

  // With the book off only the switch is stored.
  void SaveToSettings() override;
  void FillChoices() override;
  void LoadFromSettings() override;
  // The page has no defaults button.
  void RestoreDefaults() override {}
  void OnInitDialog() override;

  // A book file when the book is on, and a count in range; a failure shows its message.
  bool Validate();
  // The last store chose another book file.
  bool BookChanged() const { return bookChanged_; }
  // The new book could not be opened: the settings and the page go back to the book before.
  void KeepOpenBook();

 private:
  void OnUseClicked(bool use);

  CSetupManagerEx& setup_;
  bool bookChanged_ = false;
  std::string previousBook_;
  QCheckBox* use_;
  QComboBox* files_;
  QLineEdit* leave_;
};
