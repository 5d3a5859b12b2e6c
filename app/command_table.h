// The frame's commands: one row per command with its id, text, keys, toolbar icon, handler and
// update rule. Menus, toolbar and keys are built from the rows; asking for an id that has no
// row is an error. The table is refreshed after every handler, on a menu's aboutToShow and by
// the frame's timer; this stands in for the idle-time update of a classic frame.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct CommandState {
  bool enabled = true;
  std::optional<bool> checked;  // set for commands that show a check mark
};

// Where a command's text comes from: the text table's section and key, or a fixed text.
struct CommandText {
  std::u16string section;
  std::u16string key;
  std::u16string fixed;
};

struct CommandRow {
  int id = 0;
  CommandText text;
  QList<QKeySequence> keys;
  bool toolbarIcon = false;  // its picture is img/icons/cmd_<id>.png
  std::function<void()> handler;
  // Says whether the command is enabled and checked; it changes no widget.
  std::function<CommandState()> update;
};

class CCommandTable {
 public:
  explicit CCommandTable(QObject* owner) : owner_(owner) {}

  // Makes the command's action from its row; a second row for one id is an error.
  QAction* Add(CommandRow row);
  // The action of a command; std::out_of_range for an id without a row.
  QAction* Action(int id) const;
  // Runs the command as a click on its action would, when it is enabled.
  bool Run(int id);
  // Applies every update rule to its action.
  void Refresh();

 private:
  struct Entry {
    QAction* action = nullptr;
    std::function<void()> handler;
    std::function<CommandState()> update;
  };
  void Trigger(int id);

  QObject* owner_;
  std::map<int, Entry> entries_;
};
