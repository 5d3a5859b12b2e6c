// The command table: one row per command with its text, keys, toolbar icon, handler and
// update rule.
#include <QDockWidget>
#include <QIcon>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <string>

#include "about_dlg.h"
#include "arena_mode.h"
#include "command_ids.h"
#include "connection_mode.h"
#include "control_helpers.h"
#include "dlg_chart_score.h"
#include "dlg_customize_toolbar.h"
#include "engine_session.h"
#include "game_controller.h"
#include "main_frame.h"
#include "program_dir.h"
#include "program_paths.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "ui_seams.h"

namespace {

// A text from the Mainmenu section of the text table, under the given key.
CommandText Menu(const char16_t* key) { return {u"Mainmenu", key, {}}; }
CommandText Fixed(const char16_t* text) { return {{}, {}, text}; }

// Always enabled. The check mark follows the UI setting that the member pointer names, and it is
// false while no setup manager exists.
CommandState SettingCheck(bool UISettings::*field) {
  const CSetupManagerEx* setup = GetSetupManager();
  return CommandState{true, setup && setup->ui.*field};
}

// Lets a row write its keys as a braced list inside the row's own braces.
QList<QKeySequence> Keys(std::initializer_list<QKeySequence> keys) { return keys; }

// A command's picture drawn for its ground, with the faded one the build drew for when the
// command is disabled: the style's own fading keeps the hue's lightness, and on a dark toolbar
// tells the two apart by hue alone.
QIcon CommandIcon(int id, bool darkGround) {
  // For id 12 on a dark ground this loads cmd_12_dark.png, with cmd_12_dark_disabled.png as the
  // picture for the Disabled mode; on a light ground the names have no _dark.
  const std::filesystem::path folder = GetImgDir() / "icons";
  const std::string name = "cmd_" + std::to_string(id) + (darkGround ? "_dark" : "");
  QIcon icon(PathToQString(folder / (name + ".png")));
  icon.addFile(PathToQString(folder / (name + "_disabled.png")), {}, QIcon::Disabled);
  return icon;
}

}  // namespace

// Builds every command row, registers each one with the command table and with the frame, and then
// gives the flagged commands their pictures. The lambdas hold the controller and the engine
// session by reference, so each Refresh reads their current state.
void CMainFrame::AddCommands() {
  CGameController& c = controller_;
  // The commands the arena keeps off while it runs.
  const auto unlocked = [&c] { return CommandState{!c.CommandsLocked(), std::nullopt}; };
  const CEngineSession& e = engine_;
  // The rule for a think-side command: enabled unless the arena locks commands, and checked while
  // the engine plays the given side.
  const auto engineSide = [&c, &e](Color side) {
    return [&c, &e, side] { return CommandState{!c.CommandsLocked(), e.Side() == side}; };
  };
  const auto browseTo = [&c](BrowseStep step) { return [&c, step] { c.Browse(step); }; };
  // Enabled only while the controller reports that the step is possible; these commands show no
  // check mark.
  const auto canBrowse = [&c](BrowseStep step) {
    return [&c, step] { return CommandState{c.CanBrowse(step), std::nullopt}; };
  };
  // Enabled when being in mode m matches in and commands are unlocked. With in false the command
  // works only outside m, with in true only inside it; the connection start and end rows use it
  // this way.
  const auto mode = [&c](FrameMode m, bool in) {
    return [&c, m, in] { return CommandState{(c.Mode() == m) == in && !c.CommandsLocked(), std::nullopt}; };
  };

  // Each row holds id, text, keys, toolbar flag, handler and update rule. An empty rule leaves the
  // action enabled, and Refresh never touches it. An empty handler means a click only refreshes. A
  // repeated id makes Add throw while the rows are registered.
  const CommandRow rows[] = {
      {ID_NEW_GAME, Menu(u"newgame"), Keys({Qt::CTRL | Qt::Key_N}), true, [&c] { c.OnNewGame(); }, {}},
      {ID_FILE_OPEN, Menu(u"open"), Keys({Qt::CTRL | Qt::Key_O}), true, [&c] { c.OnOpenFile(); }, unlocked},
      {ID_EDIT_HEADER, Menu(u"edithead"), {}, false, [this] { OnEditHeader(); }, {}},
      {ID_FILE_SAVE, Menu(u"save"), Keys({Qt::CTRL | Qt::Key_S}), true, [&c] { c.OnFileSave(); }, {}},
      {ID_FILE_SAVE_AS, Menu(u"saveas"), {}, true, [this] { OnFileSaveAs(); }, {}},
      {ID_SETUP_CURRENT, Menu(u"fromcur"), {}, false, [this] { OnSetupFrom(SetupSource::Current); }, unlocked},
      {ID_SETUP_START, Menu(u"frombegin"), {}, false, [this] { OnSetupFrom(SetupSource::Start); }, unlocked},
      {ID_SETUP_KINGS, Menu(u"fromking"), {}, false, [this] { OnSetupFrom(SetupSource::TwoKings); }, unlocked},
      {ID_RESIGN, Menu(u"lost"), {}, false, [&c] { c.OnResign(); }, {}},
      {ID_APP_EXIT, Menu(u"exit"), {}, false, [this] { close(); }, {}},
      {ID_THINK_RED, Menu(u"controlwhite"), Keys({Qt::Key_F2}), true, [&c] { c.OnThinkSide(RED); }, engineSide(RED)},
      {ID_THINK_BLACK, Menu(u"controlblack"), Keys({Qt::Key_F3}), true, [&c] { c.OnThinkSide(BLACK); },
       engineSide(BLACK)},
      {ID_PONDER, Menu(u"ponder"), Keys({Qt::Key_F4}), true, [&c] { c.OnTogglePonder(); },
       [&c, &e] {
         // Checked while pondering is on in the engine session.
         return CommandState{!c.CommandsLocked(), e.PonderOn()};
       }},
      {ID_MOVE_NOW, Menu(u"movenow"), Keys({Qt::Key_F5, Qt::Key_Return, Qt::Key_Enter}), true, [&c] { c.OnMoveNow(); },
       unlocked},
      {ID_TAKE_BACK, Menu(u"undo"), Keys({Qt::Key_F6}), true, [&c] { c.OnTakeBack(); }, unlocked},
      {ID_ANALYZE, Menu(u"analyze"), Keys({Qt::Key_F7}), true, [&c] { c.OnAnalyze(); },
       [&c, &e] {
         // Checked while the engine session is analysing.
         return CommandState{!c.CommandsLocked(), e.AnalysisOn()};
       }},
      {ID_VIEW_TOOLBAR,
       Menu(u"toolbar"),
       {},
       false,
       [this] { toolBar_->setVisible(!toolBar_->isVisible()); },
       [this] {
         // The null check keeps the rule from reading a toolbar that has not been made yet; in
         // that case the command shows as unchecked.
         return CommandState{true, toolBar_ && toolBar_->isVisible()};
       }},
      {ID_VIEW_PANES,
       Menu(u"controlbar"),
       {},
       false,
       [this] {
         // Each dock flips on its own, so the two stay in step only when both were shown or both
         // were hidden.
         detailDock_->setVisible(!detailDock_->isVisible());
         moveDock_->setVisible(!moveDock_->isVisible());
       },
       [this] {
         // Checked only when both panes are visible, so one hidden pane clears the mark.
         return CommandState{true, detailDock_ && detailDock_->isVisible() && moveDock_->isVisible()};
       }},
      {ID_VIEW_CHART,
       Menu(u"chart"),
       {},
       false,
       [this] { scoreChart_->setVisible(!scoreChart_->isVisible()); },
       [this] {
         // Unchecked while the chart pane does not exist.
         return CommandState{true, scoreChart_ && scoreChart_->isVisible()};
       }},
      {ID_ROTATE_V, Menu(u"vrotate"), {}, true, [&c] { c.OnRotate(BoardOrientation::BlackBottom); }, {}},
      {ID_ROTATE_H, Menu(u"hrotate"), {}, true, [&c] { c.OnRotate(BoardOrientation::FilesMirrored); }, {}},
      {ID_BROWSE_START, Menu(u"explorer_begin"), Keys({Qt::Key_PageUp}), true, browseTo(BrowseStep::Start),
       canBrowse(BrowseStep::Start)},
      {ID_BROWSE_BACK5,
       Menu(u"explorer_bigback"),
       {},
       true,
       browseTo(BrowseStep::BackFive),
       canBrowse(BrowseStep::BackFive)},
      {ID_BROWSE_BACK, Menu(u"explorer_back"), Keys({Qt::Key_Left}), true, browseTo(BrowseStep::Back),
       canBrowse(BrowseStep::Back)},
      {ID_BROWSE_FORWARD, Menu(u"explorer_forward"), Keys({Qt::Key_Right}), true, browseTo(BrowseStep::Forward),
       canBrowse(BrowseStep::Forward)},
      {ID_BROWSE_FORWARD5,
       Menu(u"explorer_bigforward"),
       {},
       true,
       browseTo(BrowseStep::ForwardFive),
       canBrowse(BrowseStep::ForwardFive)},
      {ID_BROWSE_END, Menu(u"explorer_end"), Keys({Qt::Key_PageDown}), true, browseTo(BrowseStep::End),
       canBrowse(BrowseStep::End)},
      {ID_ALWAYS_ON_TOP,
       Fixed(u"窗口总在最前"),
       {},
       false,
       [this] { SetStaysOnTop(!StaysOnTop()); },
       [this] {
         return CommandState{true, StaysOnTop()};
       }},
      // The book has no menu entry; its button says what its check mark means.
      {ID_BOOK_TOGGLE,
       {u"Mainframe", u"use_ob", {}},
       {},
       true,
       [&c] { c.OnToggleBook(); },
       [&c] {
         // Enabled unless commands are locked. The check mark follows the book setting and is
         // false without a setup manager.
         const CSetupManagerEx* setup = GetSetupManager();
         return CommandState{!c.CommandsLocked(), setup && setup->openbook.use};
       }},
      {ID_COPY_FEN,
       Menu(u"copyfen"),
       Keys({Qt::CTRL | Qt::Key_C}),
       false,
       [&c] {
         // An empty FEN from the controller leaves the clipboard unchanged.
         if (const std::string fen = c.OnCopyFen(); !fen.empty())
           CClipboardText(QString::fromStdString(fen)).CopyToClipboard();
       },
       {}},
      {ID_PASTE_FEN, Menu(u"pastefen"), Keys({Qt::CTRL | Qt::Key_V}), false, [this] { OnPasteFen(); }, {}},
      {ID_ENGINE_COMMANDS, Menu(u"cmd"), {}, false, [this] { OnEngineCommands(); }, unlocked},
      {ID_GAME_LIBRARY, Menu(u"game_lib"), {}, false, [this] { OnOpenGameLibrary(); }, unlocked},
      {ID_SETTINGS, Menu(u"setup"), Keys({Qt::Key_F12}), true, [this] { OnSettings(); }, unlocked},
      {ID_HELP, Menu(u"onlinehelp"), Keys({Qt::Key_F1}), true, [this] { OpenHelp(); }, {}},
      {ID_STATUS_HELP, {}, {}, false, [this] { OpenHelp(); }, {}},
      // The product's web address is a setting of the build; while it is empty the command does nothing.
      {ID_PRODUCT_SITE,
       Menu(u"sales"),
       {},
       false,
       [] {
         if (const QString site = ProductUrl(); !site.isEmpty()) Ui().OpenUrl(QUrl(site));
       },
       {}},
      {ID_APP_ABOUT,
       Menu(u"about"),
       {},
       false,
       [this] {
         // The dialog lives on the stack for this call and has the frame as its parent.
         CAboutDlg about(this);
         Ui().RunModal(about);
       },
       {}},
      {ID_ENGINE_LIST, Menu(u"switch_engine"), {}, false, {}, unlocked},
      {ID_THREAD_LIST, {u"DlgSetup", u"ai_threads", {}}, {}, false, {}, unlocked},
      {ID_CUSTOMIZE, Fixed(CDlgCustomizeToolbar::COMMAND_LABEL), {}, false, [this] { OnCustomizeToolbar(); }, {}},
      {ID_CONN_START, Menu(u"start_conn"), Keys({Qt::Key_F8}), false, [this] { connection_.OnConnStart(); },
       mode(FrameMode::Connection, false)},
      {ID_CONN_END, Menu(u"stop_conn"), Keys({Qt::Key_F9}), false, [this] { connection_.OnConnEnd(); },
       mode(FrameMode::Connection, true)},
      {ID_ARENA_START,
       Menu(u"start"),
       {},
       false,
       [this] { OnArenaStart(); },
       [&c] {
         // Arena start and end ignore the command lock and go only by the mode, so the end command
         // stays usable while the arena keeps the others off.
         return CommandState{c.Mode() != FrameMode::Arena, std::nullopt};
       }},
      {ID_ARENA_END,
       Menu(u"stop"),
       {},
       false,
       [this] { arena_.OnArenaEnd(); },
       [&c] {
         return CommandState{c.Mode() == FrameMode::Arena, std::nullopt};
       }},
      {ID_ENGINE_MATCH, Menu(u"start"), {}, false, [this] { OnEngineMatch(); }, unlocked},
      {ID_TOGGLE_CLOCKS,
       Menu(u"toggle_timer"),
       {},
       false,
       [&c] { c.ToggleViewSetting(&UISettings::showtime); },
       [] { return SettingCheck(&UISettings::showtime); }},
      {ID_TOGGLE_MOVE_LIST,
       Menu(u"toggle_movelist"),
       {},
       false,
       [&c] { c.ToggleViewSetting(&UISettings::showml); },
       [] { return SettingCheck(&UISettings::showml); }},
      {ID_TOGGLE_ARROWS,
       Menu(u"toggle_arrow"),
       {},
       false,
       [&c] { c.ToggleViewSetting(&UISettings::showarrow); },
       [] { return SettingCheck(&UISettings::showarrow); }},
  };
  // Add takes the row by value, so each const row is copied into the table with its handler and
  // rule.
  for (const CommandRow& row : rows) {
    QAction* action = commands_.Add(row);
    // Only rows flagged for the toolbar are remembered here; ApplyCommandIcons and CommandIconOn
    // both work from this list.
    if (row.toolbarIcon) iconCommands_.push_back(row.id);
    // The frame holds every action, so that each command's keys work wherever its entries are.
    addAction(action);
  }
  // Icons are set after the loop, when every flagged id already has its action, so Action cannot
  // throw.
  ApplyCommandIcons();
}

// Each flagged command's icon is picked for the colour of the Window role in the frame's palette
// at the time of the call.
void CMainFrame::ApplyCommandIcons() {
  // The toolbar and the menus show them on the window's colours.
  for (int id : iconCommands_) commands_.Action(id)->setIcon(CommandIconOn(id, QPalette::Window));
}

QIcon CMainFrame::CommandIconOn(int id, QPalette::ColorRole ground) const {
  // A command without a picture gets an empty icon, for which QIcon::isNull is true.
  if (std::ranges::find(iconCommands_, id) == iconCommands_.end()) return {};
  // QColor lightness runs from 0 to 255. A ground of lightness 40 takes the _dark pictures, and
  // one of 200 takes the plain ones.
  return CommandIcon(id, palette().color(ground).lightness() < 128);
}
