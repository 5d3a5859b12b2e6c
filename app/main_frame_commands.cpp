// The command table: every command with its key, handler and update rule.
#include <QDockWidget>
#include <QToolBar>
#include <QUrl>

#include <mutex>

#include "about_dlg.h"
#include "command_ids.h"
#include "dlg_chart_score.h"
#include "frame_hosts.h"
#include "main_frame.h"
#include "program_dir.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "setup_prop_sheet.h"
#include "ui_seams.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"

namespace {

// A command for a UI setting is always enabled and is checked while that setting is on. Without a
// setup manager it shows unchecked.
CommandState SettingCheck(bool UISettings::*field) {
  const CSetupManagerEx* setup = GetSetupManager();
  return CommandState{true, setup && setup->ui.*field};
}

// Pairs a command id with the shortcut it gets once the command exists.
struct CommandKey {
  int id;
  QKeySequence keys;
};

}  // namespace

void CMainFrame::AddCommands() {
  // flag builds an update rule that enables a command from its entry in enableFlags_ and leaves
  // its check state alone (nullopt). engineFlag also checks the command while the engine plays the
  // given side.
  const auto flag = [this](CommandFlag f) { return [this, f] { return CommandState{enableFlags_[f], std::nullopt}; }; };
  const auto engineFlag = [this](CommandFlag f, Color side) {
    return [this, f, side] { return CommandState{enableFlags_[f], EngineSide() == side}; };
  };

  // Commands added without an update rule are given no rule of their own here.
  commands_.Add(ID_NEW_GAME, [this] { OnNewGame(); });
  commands_.Add(ID_FILE_OPEN, [this] { OpenFileDialog(); }, flag(FLAG_OPEN));
  commands_.Add(ID_EDIT_HEADER, [this] { OnEditHeader(); });
  commands_.Add(ID_FILE_SAVE, [this] { OnFileSave(); });
  commands_.Add(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
  commands_.Add(ID_SETUP_CURRENT, [this] { OnSetupFrom(0); }, flag(FLAG_SETUP_CURRENT));
  commands_.Add(ID_SETUP_START, [this] { OnSetupFrom(1); }, flag(FLAG_SETUP_START));
  commands_.Add(ID_SETUP_KINGS, [this] { OnSetupFrom(2); }, flag(FLAG_SETUP_KINGS));
  commands_.Add(ID_RESIGN, [this] { OnResign(); });
  commands_.Add(ID_APP_EXIT, [this] { close(); });
  commands_.Add(ID_THINK_RED, [this] { OnThinkSide(RED); }, engineFlag(FLAG_THINK_RED, RED));
  commands_.Add(ID_THINK_BLACK, [this] { OnThinkSide(BLACK); }, engineFlag(FLAG_THINK_BLACK, BLACK));
  commands_.Add(ID_PONDER, [this] { OnTogglePonder(); }, [this] {
    // The ponder and analysis settings are read under a shared lock on the engine parameters, the
    // same lock the browse step takes.
    std::shared_lock lock(app_.AiParam().lock);
    return CommandState{enableFlags_[FLAG_PONDER], app_.AiParam().game.ponder};
  });
  commands_.Add(ID_MOVE_NOW, [this] { OnMoveNow(); }, flag(FLAG_MOVE_NOW));
  commands_.Add(ID_TAKE_BACK, [this] { OnTakeBack(); }, flag(FLAG_TAKE_BACK));
  commands_.Add(ID_ANALYZE, [this] { OnAnalyze(); }, [this] {
    std::shared_lock lock(app_.AiParam().lock);
    return CommandState{enableFlags_[FLAG_ANALYSIS], app_.AiParam().game.analysis};
  });
  commands_.Add(
      ID_VIEW_TOOLBAR, [this] { toolBar_->setVisible(!toolBar_->isVisible()); },
      [this] { return CommandState{true, toolBar_ && toolBar_->isVisible()}; });
  // Each pane's visibility is flipped on its own. The command shows checked only while both panes
  // are visible, so one hidden pane leaves it unchecked.
  commands_.Add(
      ID_VIEW_PANES,
      [this] {
        detailDock_->setVisible(!detailDock_->isVisible());
        moveDock_->setVisible(!moveDock_->isVisible());
      },
      [this] { return CommandState{true, detailDock_ && detailDock_->isVisible() && moveDock_->isVisible()}; });
  commands_.Add(
      ID_VIEW_CHART, [this] { scoreChart_->setVisible(!scoreChart_->isVisible()); },
      [this] { return CommandState{true, scoreChart_ && scoreChart_->isVisible()}; });
  commands_.Add(ID_ROTATE_V, [this] { OnRotate(3); });
  commands_.Add(ID_ROTATE_H, [this] { OnRotate(2); });
  // The browse commands are enabled by position: backward ones away from the root, forward ones
  // away from the game's last node.
  const auto notAtStart = [this] { return CommandState{doc_.Game().Current()->state.plyCount != 0, std::nullopt}; };
  const auto notAtEnd = [this] { return CommandState{doc_.Game().Current() != doc_.Game().Last(), std::nullopt}; };
  // Going back by the current ply count lands on the root. For example, at ply 7 this calls
  // Browse(-7).
  commands_.Add(ID_BROWSE_START, [this] { Browse(-doc_.Game().Current()->state.plyCount); }, notAtStart);
  commands_.Add(ID_BROWSE_BACK5, [this] { Browse(-5); }, notAtStart);
  commands_.Add(ID_BROWSE_BACK, [this] { Browse(-1); }, notAtStart);
  commands_.Add(ID_BROWSE_FORWARD, [this] { Browse(1); }, notAtEnd);
  commands_.Add(ID_BROWSE_FORWARD5, [this] { Browse(5); }, notAtEnd);
  commands_.Add(ID_BROWSE_END, [this] { Browse(GetMainLineLength(*doc_.Game().Current())); }, notAtEnd);
  commands_.Add(
      ID_ALWAYS_ON_TOP,
      [this] {
        // Changing window flags hides a visible Qt window, so show() brings it back with the new
        // flag.
        setWindowFlag(Qt::WindowStaysOnTopHint, !(windowFlags() & Qt::WindowStaysOnTopHint));
        show();
      },
      [this] { return CommandState{true, bool(windowFlags() & Qt::WindowStaysOnTopHint)}; });
  commands_.Add(ID_BOOK_TOGGLE, [this] { OnToggleBook(); }, [this] {
    const CSetupManagerEx* setup = GetSetupManager();
    return CommandState{enableFlags_[FLAG_BOOK], setup && setup->openbook.use};
  });
  commands_.Add(ID_COPY_FEN, [this] { OnCopyFen(); });
  commands_.Add(ID_PASTE_FEN, [this] { OnPasteFen(); });
  commands_.Add(ID_ENGINE_COMMANDS, [this] { OnEngineCommands(); }, flag(FLAG_ENGINE_COMMANDS));
  commands_.Add(ID_GAME_LIBRARY, [this] { OnOpenGameLibrary(); }, flag(FLAG_GAME_LIBRARY));
  commands_.Add(
      ID_SETTINGS,
      [this] {
        // Without a setup manager the settings sheet does not open. Otherwise the sheet edits the
        // setup in place through a host tied to this frame and runs modally.
        CSetupManagerEx* setup = GetSetupManager();
        if (!setup) return;
        CFrameSettingsHost host(*this);
        CSetupPropSheet sheet(host, *setup, this);
        Ui().RunModal(sheet);
      },
      flag(FLAG_SETTINGS));
  commands_.Add(ID_HELP, [this] { OpenHelp(); });
  commands_.Add(ID_STATUS_HELP, [this] { OpenHelp(); });
  // The product's web address is a setting of the build; while it is empty the command does nothing.
  commands_.Add(ID_PRODUCT_SITE, [] {
    // The URL is read each time the command runs.
    if (const QString site = ProductUrl(); !site.isEmpty()) Ui().OpenUrl(QUrl(site));
  });
  commands_.Add(ID_APP_ABOUT, [this] {
    CAboutDlg about(this);
    Ui().RunModal(about);
  });
  commands_.Add(ID_TOGGLE_CLOCKS, [this] {
    // Showing or hiding the clocks or the move list changes the room the view needs, so the
    // window's minimum size is worked out again.
    view_->OnToggleClocks();
    UpdateMinimumSize();
  }, [] { return SettingCheck(&UISettings::showtime); });
  commands_.Add(ID_TOGGLE_MOVE_LIST, [this] {
    view_->OnToggleMoveList();
    UpdateMinimumSize();
  }, [] { return SettingCheck(&UISettings::showml); });
  commands_.Add(ID_TOGGLE_ARROWS, [this] { view_->OnToggleArrows(); }, [] { return SettingCheck(&UISettings::showarrow); });

  // An entry is applied only when Action returns an action for its id.
  static const CommandKey kKeys[] = {
      {ID_NEW_GAME, QKeySequence(Qt::CTRL | Qt::Key_N)},  {ID_FILE_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {ID_FILE_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S)}, {ID_THINK_RED, QKeySequence(Qt::Key_F2)},
      {ID_THINK_BLACK, QKeySequence(Qt::Key_F3)},         {ID_PONDER, QKeySequence(Qt::Key_F4)},
      {ID_TAKE_BACK, QKeySequence(Qt::Key_F6)},           {ID_ANALYZE, QKeySequence(Qt::Key_F7)},
      {ID_BROWSE_START, QKeySequence(Qt::Key_PageUp)},    {ID_BROWSE_BACK, QKeySequence(Qt::Key_Left)},
      {ID_BROWSE_FORWARD, QKeySequence(Qt::Key_Right)},   {ID_BROWSE_END, QKeySequence(Qt::Key_PageDown)},
      {ID_COPY_FEN, QKeySequence(Qt::CTRL | Qt::Key_C)},  {ID_PASTE_FEN, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {ID_SETTINGS, QKeySequence(Qt::Key_F12)},           {ID_HELP, QKeySequence(Qt::Key_F1)},
      {ID_CONN_START, QKeySequence(Qt::Key_F8)},          {ID_CONN_END, QKeySequence(Qt::Key_F9)},
  };
  for (const CommandKey& key : kKeys)
    if (QAction* action = commands_.Action(key.id)) action->setShortcut(key.keys);
  // Move now takes two shortcuts, F5 and Return, so it is set apart from the one-key table.
  commands_.Action(ID_MOVE_NOW)->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Return)});
  commands_.Add(ID_CONN_START, [this] { OnConnStart(); }, [this] {
    // Connection start is enabled only outside connection mode with its flag set, and connection
    // end only inside it. At any moment at most one of the two is enabled.
    return CommandState{mode_ != FrameMode::Connection && enableFlags_[FLAG_CONN_START], std::nullopt};
  });
  commands_.Add(ID_CONN_END, [this] { OnConnEnd(); }, [this] {
    return CommandState{mode_ == FrameMode::Connection && enableFlags_[FLAG_CONN_END], std::nullopt};
  });
  // Starting an arena is enabled whenever the frame is not already in arena mode, and ending one
  // only while it is.
  commands_.Add(ID_ARENA_START, [this] { OnArenaStart(); },
                [this] { return CommandState{mode_ != FrameMode::Arena, std::nullopt}; });
  // An engine match can be started only while no match runs and its flag allows it.
  commands_.Add(ID_ENGINE_MATCH, [this] { OnEngineMatch(); }, [this] {
    return CommandState{mode_ != FrameMode::EngineMatch && enableFlags_[FLAG_MATCH], std::nullopt};
  });
  commands_.Add(ID_ARENA_END, [this] { OnArenaEnd(); },
                [this] { return CommandState{mode_ == FrameMode::Arena, std::nullopt}; });
  // Shortcuts of commands without a menu entry work only when the frame holds their actions.
  for (int id : {ID_CONN_START, ID_CONN_END, ID_ARENA_END})
    if (QAction* action = commands_.Action(id)) addAction(action);
}

void CMainFrame::OpenHelp() {
  // The help is the README that the build puts into the program folder.
  Ui().OpenUrl(QUrl::fromLocalFile(PathToQString(GetProgramDir() / "README.md")));
}

void CMainFrame::OnToggleBook() {
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  // The flag is flipped first, so the document opens the book only when it has just been switched
  // on. The book list and the book pane are then refreshed from the new state.
  setup->openbook.use = !setup->openbook.use;
  doc_.OpenBookIfEnabled();
  RefreshBook();
  ShowBookPane();
}
