// Small helpers over controls: texts, file lists, repaints, the clipboard and the theme.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

class QComboBox;
class QPalette;
class QWidget;

// The object name of a child control with an id ("c<id>"), by which code and tests find it.
QString ControlName(int id);

// The control's text (line edit, label, combo box, button or window title) without blanks
// at either end.
QString GetWindowTextTrimmed(const QWidget* control);
std::string GetWindowTextStd(const QWidget* control);
// The selected item's text; empty when nothing is selected.
QString GetComboSelText(const QComboBox* combo);
// Repaints the part of view that control covers.
void InvalidateControlRect(QWidget* view, const QWidget* control);

// Adds the name of each file of folder with extension (with its dot, any letter case) to the
// combo box, without the extension unless keepExtension is set; returns 0.
int FillComboWithFiles(const std::filesystem::path& folder, std::string_view extension, bool keepExtension,
                       QComboBox* combo);
// The same without the extension, for the toolbar's engine list.
int FillListWithFiles(const std::filesystem::path& folder, std::string_view extension, QComboBox* combo);
// The names of the programs (executable files) of folder, sorted without regard to case: the
// engines of the engine folder, which carry no extension here.
int FillComboWithPrograms(const std::filesystem::path& folder, QComboBox* combo);

// Themes 1-12 are palettes of the Fusion style; 0 and numbers outside 1-12 keep the default look.
void SetVisualTheme(int number);
// The names the interface page offers, in number order.
const QStringList& VisualThemeNames();
// A dark theme: its windows are darker than their text.
bool IsDarkPalette(const QPalette& palette);

// Shows the text of the calling thread's last system error, if it has one.
void ShowLastError();

// Text to and from the clipboard.
class CClipboardText {
 public:
  CClipboardText() = default;
  explicit CClipboardText(QString text) : text_(std::move(text)) {}
  // Puts the text on the clipboard as Unicode text: 0, or -10000 when there is no clipboard.
  int CopyToClipboard() const;
  // Takes the clipboard's text: 0, -10000 when there is none.
  int PasteFromClipboard();
  const QString& Text() const { return text_; }

 private:
  QString text_;
};
