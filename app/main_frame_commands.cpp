// The command table: every command with its key, handler and update rule.
#include <QDockWidget>
#include <QToolBar>

#include "command_ids.h"
#include "main_frame.h"

namespace {

struct CommandKey {
  int id;
  QKeySequence keys;
};

}  // namespace

void CMainFrame::AddCommands() {
  const auto flag = [this](CommandFlag f) { return [this, f] { return CommandState{enableFlags_[f], std::nullopt}; }; };

  commands_.Add(ID_NEW_GAME, {});
  commands_.Add(ID_FILE_OPEN, {}, flag(FLAG_OPEN));
  commands_.Add(ID_EDIT_HEADER, {});
  commands_.Add(ID_FILE_SAVE, {});
  commands_.Add(ID_FILE_SAVE_AS, {});
  commands_.Add(ID_SETUP_CURRENT, {}, flag(FLAG_SETUP_CURRENT));
  commands_.Add(ID_SETUP_START, {}, flag(FLAG_SETUP_START));
  commands_.Add(ID_SETUP_KINGS, {}, flag(FLAG_SETUP_KINGS));
  commands_.Add(ID_RESIGN, {});
  commands_.Add(ID_APP_EXIT, [this] { close(); });
  commands_.Add(ID_THINK_RED, {}, flag(FLAG_THINK_RED));
  commands_.Add(ID_THINK_BLACK, {}, flag(FLAG_THINK_BLACK));
  commands_.Add(ID_PONDER, {}, flag(FLAG_PONDER));
  commands_.Add(ID_MOVE_NOW, {}, flag(FLAG_MOVE_NOW));
  commands_.Add(ID_TAKE_BACK, {}, flag(FLAG_TAKE_BACK));
  commands_.Add(ID_ANALYZE, {}, flag(FLAG_ANALYSIS));
  commands_.Add(
      ID_VIEW_TOOLBAR, [this] { toolBar_->setVisible(!toolBar_->isVisible()); },
      [this] { return CommandState{true, toolBar_ && toolBar_->isVisible()}; });
  commands_.Add(
      ID_VIEW_PANES,
      [this] {
        detailDock_->setVisible(!detailDock_->isVisible());
        moveDock_->setVisible(!moveDock_->isVisible());
      },
      [this] { return CommandState{true, detailDock_ && detailDock_->isVisible() && moveDock_->isVisible()}; });
  commands_.Add(ID_VIEW_CHART, {});
  commands_.Add(ID_ROTATE_V, {});
  commands_.Add(ID_ROTATE_H, {});
  for (int id : {ID_BROWSE_START, ID_BROWSE_BACK5, ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_BROWSE_FORWARD5,
                 ID_BROWSE_END})
    commands_.Add(id, {});
  commands_.Add(
      ID_ALWAYS_ON_TOP,
      [this] {
        setWindowFlag(Qt::WindowStaysOnTopHint, !(windowFlags() & Qt::WindowStaysOnTopHint));
        show();
      },
      [this] { return CommandState{true, bool(windowFlags() & Qt::WindowStaysOnTopHint)}; });
  commands_.Add(ID_BOOK_TOGGLE, {}, flag(FLAG_BOOK));
  commands_.Add(ID_COPY_FEN, {});
  commands_.Add(ID_PASTE_FEN, {});
  commands_.Add(ID_ENGINE_COMMANDS, {}, flag(FLAG_ENGINE_COMMANDS));
  commands_.Add(ID_GAME_LIBRARY, {}, flag(FLAG_GAME_LIBRARY));
  commands_.Add(ID_SETTINGS, {}, flag(FLAG_SETTINGS));
  commands_.Add(ID_HELP, {});
  commands_.Add(ID_STATUS_HELP, {});
  commands_.Add(ID_PRODUCT_SITE, {});
  commands_.Add(ID_APP_ABOUT, {});
  commands_.Add(ID_TOGGLE_CLOCKS, {});
  commands_.Add(ID_TOGGLE_MOVE_LIST, {});
  commands_.Add(ID_TOGGLE_ARROWS, {});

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
  commands_.Action(ID_MOVE_NOW)->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Return)});
  // Shortcuts of commands without a menu entry work only when the frame holds their actions.
  for (int id : {ID_CONN_START, ID_CONN_END})
    if (QAction* action = commands_.Action(id)) addAction(action);
}
