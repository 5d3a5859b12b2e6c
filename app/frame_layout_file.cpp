// The frame's layout file: the panes' and bars' places and the toolbar's buttons, kept from
// one run to the next in layout.ini in the program folder. It is read and replaced only when
// it is a regular file, like every file of the program, and a file far larger than any layout
// is not read.
#include <QByteArray>
#include <QString>
#include <map>
#include <string>

#include "file_io.h"
#include "ini_file.h"
#include "main_frame.h"
#include "program_dir.h"
#include "toolbar_layout.h"

namespace {

constexpr const char* LAYOUT_FILE = "layout.ini";
constexpr int LAYOUT_VERSION = 1;
// Many times what the panes' places and every command as a button take.
constexpr std::size_t LAYOUT_MAX_BYTES = 64 * 1024;
constexpr char16_t LAYOUT_SECTION[] = u"frame";

}  // namespace

std::filesystem::path CMainFrame::LayoutPath() { return GetProgramDir() / LAYOUT_FILE; }

bool CMainFrame::SaveLayout() {
  const QString text =
      QStringLiteral("[%1]\nstate=%2\ntoolbar=%3\n")
          .arg(QString::fromUtf16(LAYOUT_SECTION), QString::fromLatin1(saveState(LAYOUT_VERSION).toBase64()),
               QString::fromStdString(ToolbarLayoutToText(toolBarLayout_)));
  return WriteFileReplacing(LayoutPath(), text.toStdString()) == RC_OK;
}

bool CMainFrame::RestoreLayout() {
  std::map<std::u16string, std::u16string> entries;
  CIniFile(LayoutPath(), LAYOUT_MAX_BYTES).ReadSection(LAYOUT_SECTION, entries);
  const std::string buttons = QString::fromStdU16String(entries[u"toolbar"]).toStdString();
  FillToolBar(ToolbarLayoutFromText(buttons, ToolbarCommandIds(), DefaultToolbarLayout()));
  // Earlier layout files kept the state in another form: the panes then start at their places.
  const QByteArray::FromBase64Result state = QByteArray::fromBase64Encoding(
      QString::fromStdU16String(entries[u"state"]).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return state && restoreState(*state, LAYOUT_VERSION);
}
