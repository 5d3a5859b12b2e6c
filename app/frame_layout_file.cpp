// The frame's layout file: the panes' and bars' places, the folded panes and the toolbar's
// buttons, kept from one run to the next in layout.ini in the program folder. It is read and
// replaced only when it is a regular file, like every file of the program, and a file far
// larger than any layout is not read.
#include <QByteArray>
#include <QDockWidget>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <string>

#include "auto_hide_panes.h"
#include "docking_menu_bar.h"
#include "file_io.h"
#include "ini_file.h"
#include "main_frame.h"
#include "program_dir.h"
#include "toolbar_layout.h"

namespace {

constexpr const char* LAYOUT_FILE = "layout.ini";
// The places as the window keeps them since the menu bar docks; those of version 1 are read
// too, with the menu bar put back at the top.
constexpr int LAYOUT_VERSION = 2;
constexpr int LAYOUT_VERSION_BEFORE_MENU_BAR = 1;
// A folded pane slides out at most this wide or high, whatever the file says.
constexpr int FOLDED_SIZE_MAX = 16384;
// Many times what the panes' places and every command as a button take.
constexpr std::size_t LAYOUT_MAX_BYTES = 64 * 1024;
constexpr char16_t LAYOUT_SECTION[] = u"frame";

}  // namespace

std::filesystem::path CMainFrame::LayoutPath() { return GetProgramDir() / LAYOUT_FILE; }

bool CMainFrame::SaveLayout() {
  const QString text =
      QStringLiteral("[%1]\nstate=%2\nfolded=%3\ntoolbar=%4\n")
          .arg(QString::fromUtf16(LAYOUT_SECTION), QString::fromLatin1(saveState(LAYOUT_VERSION).toBase64()),
               FoldedPanesText(), QString::fromStdString(ToolbarLayoutToText(toolBarLayout_)));
  return WriteFileReplacing(LayoutPath(), text.toStdString()) == RC_OK;
}

bool CMainFrame::RestoreLayout() {
  std::map<std::u16string, std::u16string> entries;
  CIniFile(LayoutPath(), LAYOUT_MAX_BYTES).ReadSection(LAYOUT_SECTION, entries);
  const std::string buttons = QString::fromStdU16String(entries[u"toolbar"]).toStdString();
  FillToolBar(ToolbarLayoutFromText(buttons, ToolbarCommandIds(), DefaultToolbarLayout()));
  // Earlier layout files kept the state in another form, and a list of folded panes that is not
  // one says nothing of the places either: the panes then start at their places.
  std::vector<std::pair<QDockWidget*, int>> folded;
  if (!ReadFoldedPanes(QString::fromStdU16String(entries[u"folded"]), folded)) return false;
  const QByteArray::FromBase64Result state = QByteArray::fromBase64Encoding(
      QString::fromStdU16String(entries[u"state"]).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!state) return false;
  const QByteArray firstPlaces = saveState(LAYOUT_VERSION);
  if (!restoreState(*state, LAYOUT_VERSION)) {
    if (!restoreState(*state, LAYOUT_VERSION_BEFORE_MENU_BAR)) return false;
    insertToolBar(toolBar_, menuBar_);
    insertToolBarBreak(toolBar_);
  }
  // A pane the places leave floating has no edge to fold to.
  if (!std::ranges::all_of(folded, [this](const auto& pane) { return autoHide_->CanFold(pane.first); })) {
    restoreState(firstPlaces, LAYOUT_VERSION);
    return false;
  }
  for (const auto& [dock, size] : folded) autoHide_->FoldAt(dock, size);
  autoHide_->ShowTabBars();
  return true;
}

QString CMainFrame::FoldedPanesText() const {
  QStringList panes;
  for (const CAutoHidePanes::FoldedPane& pane : autoHide_->Folded())
    panes << QStringLiteral("%1:%2").arg(pane.dock == detailDock_ ? DETAIL_PANE_ID : MOVE_PANE_ID).arg(pane.size);
  return panes.join(u',');
}

bool CMainFrame::ReadFoldedPanes(const QString& text, std::vector<std::pair<QDockWidget*, int>>& folded) const {
  folded.clear();
  if (text.isEmpty()) return true;
  for (const QString& entry : text.split(u',')) {
    const QStringList parts = entry.split(u':');
    bool idRead = false, sizeRead = false;
    const int id = parts.size() == 2 ? parts[0].toInt(&idRead) : 0;
    const int size = parts.size() == 2 ? parts[1].toInt(&sizeRead) : 0;
    QDockWidget* dock = id == DETAIL_PANE_ID ? detailDock_ : id == MOVE_PANE_ID ? moveDock_ : nullptr;
    if (!idRead || !sizeRead || !dock || size < 1 || size > FOLDED_SIZE_MAX ||
        std::ranges::find(folded, dock, &std::pair<QDockWidget*, int>::first) != folded.end())
      return false;
    folded.emplace_back(dock, size);
  }
  return true;
}
