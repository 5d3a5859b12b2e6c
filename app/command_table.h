// The frame's commands: one QAction per command id, with its handler and its update rule.
// The table is refreshed after every handler, on a menu's aboutToShow and by the frame's
// timer; this stands in for the idle-time update of a classic frame.
#pragma once

#include <QAction>
#include <QObject>

#include <functional>
#include <map>
#include <optional>

struct CommandState {
  bool enabled = true;
  std::optional<bool> checked;  // set for commands that show a check mark
};

class CCommandTable {
 public:
  using Handler = std::function<void()>;
  using UpdateRule = std::function<CommandState()>;

  explicit CCommandTable(QObject* owner) : owner_(owner) {}

  // Makes the command's action; a command added twice keeps its first action and takes
  // the new handler and rule.
  QAction* Add(int id, Handler handler, UpdateRule update = {});
  QAction* Action(int id) const;
  // Runs the command as a click on its action would, when it is enabled.
  bool Run(int id);
  // Applies every update rule to its action.
  void Refresh();

 private:
  struct Entry {
    QAction* action = nullptr;
    Handler handler;
    UpdateRule update;
  };
  void Trigger(int id);

  QObject* owner_;
  std::map<int, Entry> entries_;
};
