/*
 * Helpers that read, fill and repaint Qt controls and move text to and from the clipboard. Reading
 * text goes through one chain of casts to the control's kind, then trims its blanks. The file
 * lists come from ListFilesByExtension, and error messages come from errno.
 */
#include "control_helpers.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "file_list.h"
#include "lang_text.h"
#include "path_text.h"
#include "qt_path.h"
#include "result_codes.h"
#include "ui_seams.h"

namespace {

// A null control gives empty text. A control of none of the listed kinds gives its window title.
QString ControlText(const QWidget* control) {
  if (!control) return {};
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(control)) return plain->toPlainText();
  if (auto* rich = qobject_cast<const QTextEdit*>(control)) return rich->toPlainText();
  return control->windowTitle();
}

}  // namespace

// For example, id 12 gives "c12".
QString ControlName(int id) { return QStringLiteral("c%1").arg(id); }

// Only spaces are trimmed; tabs and line breaks at either end stay.
QString GetWindowTextTrimmed(const QWidget* control) {
  QString text = ControlText(control);
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin);
}

// The trimmed text is converted to GBK bytes.
std::string GetWindowTextStd(const QWidget* control) { return QStringToGbk(GetWindowTextTrimmed(control)); }

QString GetComboSelText(const QComboBox* combo) {
  // currentIndex is -1 when nothing is selected.
  if (!combo || combo->currentIndex() < 0) return {};
  return combo->itemText(combo->currentIndex());
}

void InvalidateControlRect(QWidget* view, const QWidget* control) {
  if (!view || !control) return;
  // The control's origin is mapped into the view, so the control may lie in nested children.
  view->update(QRect(control->mapTo(view, QPoint(0, 0)), control->size()));
}

// The combo box must not be null. The function always returns 0, adding names in the order
// ListFilesByExtension gives them. When SplitExtension fails, the full name is kept.
int FillComboWithFiles(const std::filesystem::path& folder, std::string_view extension, bool keepExtension,
                       QComboBox* combo) {
  std::vector<std::filesystem::path> files;
  ListFilesByExtension(folder, extension, files);
  for (const auto& file : files) {
    std::string name = file.filename().string();
    if (!keepExtension) {
      std::string base;
      std::string ext;
      if (SplitExtension(name, base, ext)) name = base;
    }
    combo->addItem(QString::fromStdString(name));
  }
  return 0;
}

int FillListWithFiles(const std::filesystem::path& folder, std::string_view extension, QComboBox* combo) {
  return FillComboWithFiles(folder, extension, false, combo);
}

int FillComboWithPrograms(const std::filesystem::path& folder, QComboBox* combo) {
  std::vector<std::filesystem::path> files;
  // The empty extension lists files of any extension. access with X_OK then keeps only those this
  // process may execute.
  ListFilesByExtension(folder, "", files);
  for (const auto& file : files)
    if (access(file.c_str(), X_OK) == 0) combo->addItem(PathToQString(file.filename()));
  return 0;
}

void ShowLastError() {
  // errno is read first, before any call can change it. When it is 0, nothing is shown.
  const int code = errno;
  if (code == 0) return;
  Ui().MessageBox(nullptr, QString::fromLocal8Bit(std::strerror(code)), QStringLiteral("Error"), MessageButtons::Ok);
}

int CClipboardText::CopyToClipboard() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return RC_SYSTEM_CALL_FAILED;
  clipboard->setText(text_);
  return 0;
}

int CClipboardText::PasteFromClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return RC_SYSTEM_CALL_FAILED;
  QString text = clipboard->text();
  // An empty clipboard leaves the earlier text in place.
  if (text.isEmpty()) return RC_NO_CONTENT;
  text_ = std::move(text);
  return 0;
}
