#include "command_table.h"

QAction* CCommandTable::Add(int id, Handler handler, UpdateRule update) {
  Entry& entry = entries_[id];
  if (!entry.action) {
    entry.action = new QAction(owner_);
    entry.action->setData(id);
    QObject::connect(entry.action, &QAction::triggered, owner_, [this, id] { Trigger(id); });
  }
  entry.handler = std::move(handler);
  entry.update = std::move(update);
  return entry.action;
}

QAction* CCommandTable::Action(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.action;
}

bool CCommandTable::Run(int id) {
  QAction* action = Action(id);
  if (!action) return false;
  Refresh();
  if (!action->isEnabled()) return false;
  action->trigger();
  return true;
}

void CCommandTable::Trigger(int id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // A checkable action flips its own mark on a click; the update rule says what it really is.
  if (it->second.handler) it->second.handler();
  Refresh();
}

void CCommandTable::Refresh() {
  for (auto& [id, entry] : entries_) {
    if (!entry.update) continue;
    const CommandState state = entry.update();
    entry.action->setEnabled(state.enabled);
    entry.action->setCheckable(state.checked.has_value());
    if (state.checked) entry.action->setChecked(*state.checked);
  }
}
