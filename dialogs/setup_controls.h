// What the settings pages share: their texts, their message boxes, switch tables, list
// selection and range checks of number edits.
#pragma once

#include <QCheckBox>
#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "dialog_controls.h"
#include "setup_manager.h"

class QComboBox;
class QLineEdit;
class QWidget;

// A text of the settings sheet's section.
QString SetupText(std::u16string_view key);
// A plain OK box over the page with a text of the settings sheet.
void ShowSetupMessage(QWidget* page, std::u16string_view key);

// Gives the labels, buttons and group boxes of page their texts by control id.
void SetControlTexts(QWidget* page, std::initializer_list<std::pair<int, std::u16string_view>> texts);

// A list of the file names of a folder: as wide as a usual name, however long a file's name is.
QComboBox* NewFileList(int id, QWidget* page);

// Selects the entry whose text equals text exactly, else entry 0 (no entry in an empty list).
void SelectExactOrFirst(QComboBox* list, const QString& text);

// True when the edit holds a whole number in range; otherwise shows the message over the
// page, gives the edit the focus and returns false.
bool CheckEditRange(QWidget* page, QLineEdit* edit, SettingRange range, std::u16string_view messageKey);

// A check box of a page and the settings switch it shows.
template <class Settings>
struct SettingSwitch {
  int id;
  std::u16string_view key;
  bool Settings::*value;
};
template <class Settings, std::size_t N>
using SwitchTable = std::array<SettingSwitch<Settings>, N>;
template <std::size_t N>
using SwitchBoxes = std::array<QCheckBox*, N>;

template <class Settings, std::size_t N>
SwitchBoxes<N> NewSwitchBoxes(const SwitchTable<Settings, N>& table, QWidget* page) {
  SwitchBoxes<N> boxes{};
  for (std::size_t i = 0; i < N; ++i) boxes[i] = NewControl<QCheckBox>(table[i].id, page);
  return boxes;
}
template <class Settings, std::size_t N>
void SetSwitchTexts(const SwitchTable<Settings, N>& table, QWidget* page) {
  for (const SettingSwitch<Settings>& s : table) SetControlTexts(page, {{s.id, s.key}});
}
template <class Settings, std::size_t N>
void LoadSwitches(const SwitchTable<Settings, N>& table, const SwitchBoxes<N>& boxes, const Settings& settings) {
  for (std::size_t i = 0; i < N; ++i) boxes[i]->setChecked(settings.*table[i].value);
}
template <class Settings, std::size_t N>
void StoreSwitches(const SwitchTable<Settings, N>& table, const SwitchBoxes<N>& boxes, Settings& settings) {
  for (std::size_t i = 0; i < N; ++i) settings.*table[i].value = boxes[i]->isChecked();
}
