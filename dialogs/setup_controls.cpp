/*
 * Helpers the settings pages share: texts of the "DlgSetup" section, message boxes, control texts
 * found by control id, file-name lists, list selection and range checks of number edits.
 */
#include "setup_controls.h"

#include <QComboBox>
#include <QLineEdit>

#include "control_helpers.h"
#include "lang_text.h"
#include "number_controls.h"
#include "ui_seams.h"

QString SetupText(std::u16string_view key) { return LangText(u"DlgSetup", key); }

void ShowSetupMessage(QWidget* page, std::u16string_view key) { ShowAppMessage(page, SetupText(key)); }

void SetControlTexts(QWidget* page, std::initializer_list<std::pair<int, std::u16string_view>> texts) {
  for (const auto& [id, key] : texts)
    if (auto* control = page->findChild<QWidget*>(ControlName(id))) SetControlText(control, SetupText(key));
}

QComboBox* NewFileList(int id, QWidget* page) {
  constexpr int kUsualNameLength = 24;
  auto* list = NewControl<QComboBox>(id, page);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The list's width comes from 24 characters, not from its longest entry.
  list->setMinimumContentsLength(kUsualNameLength);
  return list;
}

void SelectExactOrFirst(QComboBox* list, const QString& text) {
  const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Example: with entries "a" and "b", the text "B" matches nothing, since case counts, and entry
  // 0 is chosen.
  list->setCurrentIndex(index >= 0 ? index : (list->count() > 0 ? 0 : -1));
}

bool CheckEditRange(QWidget* page, QLineEdit* edit, SettingRange range, std::u16string_view messageKey) {
  // Text that is not a whole number reads as -1, so it passes only when the range contains -1.
  if (range.Contains(CStringToInt(edit->text()))) return true;
  ShowSetupMessage(page, messageKey);
  edit->setFocus();
  return false;
}
