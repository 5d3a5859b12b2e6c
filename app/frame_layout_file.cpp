// The frame's layout file: the panes' and bars' places, the folded panes and the toolbar's
// buttons, kept from one run to the next in layout.ini in the program folder. It is read and
// replaced only when it is a regular file, like every file of the program, and a file far
// larger than any layout is not read.
#include <QByteArray>
#include <QDockWidget>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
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

using FoldedPanes = std::vector<CAutoHidePanes::FoldedPane>;
using PaneIds = std::array<std::pair<int, QDockWidget*>, 2>;

// The folded panes as the layout file keeps them.
QString FoldedPanesText(const FoldedPanes& folded, const PaneIds& ids) {
  QStringList panes;
  for (const CAutoHidePanes::FoldedPane& pane : folded)
    panes << QStringLiteral("%1:%2")
                 .arg(std::ranges::find(ids, pane.dock, &PaneIds::value_type::second)->first)
                 .arg(pane.size);
  return panes.join(u',');
}

// And back: nothing for a text that is not such a list, or names a pane twice or one there is not.
std::optional<FoldedPanes> ReadFoldedPanes(const QString& text, const PaneIds& ids) {
  FoldedPanes folded;
  if (text.isEmpty()) return folded;
  for (const QString& entry : text.split(u',')) {
    const QStringList fields = entry.split(u':');
    if (fields.size() != 2) return std::nullopt;
    bool idRead = false, sizeRead = false;
    const int id = fields[0].toInt(&idRead);
    const int size = fields[1].toInt(&sizeRead);
    const auto pane = std::ranges::find(ids, id, &PaneIds::value_type::first);
    if (!idRead || !sizeRead || pane == ids.end() || size < 1 || size > FOLDED_SIZE_MAX ||
        std::ranges::find(folded, pane->second, &CAutoHidePanes::FoldedPane::dock) != folded.end())
      return std::nullopt;
    folded.push_back({pane->second, size});
  }
  return folded;
}

}  // namespace

std::filesystem::path CMainFrame::LayoutPath() { return GetProgramDir() / LAYOUT_FILE; }

bool CMainFrame::SaveLayout() {
  const QString text =
      QStringLiteral("[%1]\nstate=%2\nfolded=%3\ntoolbar=%4\n")
          .arg(QString::fromUtf16(LAYOUT_SECTION), QString::fromLatin1(saveState(LAYOUT_VERSION).toBase64()),
               FoldedPanesText(autoHide_->Folded(), FoldingPanes()),
               QString::fromStdString(ToolbarLayoutToText(toolBarLayout_)));
  return WriteFileReplacing(LayoutPath(), text.toStdString()) == RC_OK;
}

bool CMainFrame::RestoreLayout() {
  std::map<std::u16string, std::u16string> entries;
  CIniFile(LayoutPath(), LAYOUT_MAX_BYTES).ReadSection(LAYOUT_SECTION, entries);
  const std::string buttons = QString::fromStdU16String(entries[u"toolbar"]).toStdString();
  FillToolBar(ToolbarLayoutFromText(buttons, ToolbarCommandIds(), DefaultToolbarLayout()));
  // Earlier layout files kept the state in another form, and a list of folded panes that is not
  // one says nothing of the places either: the panes then start at their places.
  const std::optional<FoldedPanes> folded =
      ReadFoldedPanes(QString::fromStdU16String(entries[u"folded"]), FoldingPanes());
  if (!folded) return false;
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
  if (!std::ranges::all_of(*folded, [this](const auto& pane) { return autoHide_->CanFold(pane.dock); })) {
    restoreState(firstPlaces, LAYOUT_VERSION);
    return false;
  }
  for (const auto& [dock, size] : *folded) autoHide_->FoldAt(dock, size);
  return true;
}

std::array<std::pair<int, QDockWidget*>, 2> CMainFrame::FoldingPanes() const {
  return {{{DETAIL_PANE_ID, detailDock_}, {MOVE_PANE_ID, moveDock_}}};
}
