/*
 * Turns each command row into a QAction, kept in a map keyed by id together with its handler and
 * update rule. A click runs Trigger, which calls the handler and then Refresh, so the enabled and
 * check states of all actions are worked out again after every command. Run refreshes first, so a
 * command that its rule now disables is not triggered.
 */
#include "command_table.h"

#include <stdexcept>
#include <string>

#include "lang_mng.h"
#include "lang_text.h"
#include "plain_text.h"

namespace {

// A table text with a tip after "||" gives the command its tooltip too.
void ApplyText(QAction& action, const CommandText& text) {
  // A fixed text wins over the table key, and a command with a fixed text gets no tooltip.
  if (!text.fixed.empty()) {
    action.setText(QStr(text.fixed));
    return;
  }
  if (text.key.empty()) return;
  action.setText(LangText(text.section, text.key));
  const QString whole = QStr(GetLangText(text.section, text.key));
  if (const qsizetype tip = whole.indexOf(QStringLiteral("||")); tip >= 0)
    action.setToolTip(PlainToolTip(whole.mid(tip + 2)));
}

}  // namespace

QAction* CCommandTable::Add(CommandRow row) {
  // The check comes before the action is made, so a duplicate row leaves no stray action behind.
  if (entries_.contains(row.id)) throw std::logic_error("command " + std::to_string(row.id) + " has two rows");
  auto* action = new QAction(owner_);
  action->setData(row.id);
  ApplyText(*action, row.text);
  action->setShortcuts(row.keys);
  const int id = row.id;
  QObject::connect(action, &QAction::triggered, owner_, [this, id] { Trigger(id); });
  entries_.emplace(id, Entry{action, std::move(row.handler), std::move(row.update)});
  return action;
}

QAction* CCommandTable::Action(int id) const {
  const auto it = entries_.find(id);
  if (it == entries_.end()) throw std::out_of_range("no command " + std::to_string(id));
  return it->second.action;
}

bool CCommandTable::Run(int id) {
  QAction* action = Action(id);
  Refresh();
  if (!action->isEnabled()) return false;
  action->trigger();
  return true;
}

void CCommandTable::Trigger(int id) {
  const Entry& entry = entries_.at(id);
  // A checkable action flips its own mark on a click; the update rule says what it really is.
  if (entry.handler) entry.handler();
  Refresh();
}

void CCommandTable::Refresh() {
  for (auto& [id, entry] : entries_) {
    if (!entry.update) continue;
    const CommandState state = entry.update();
    entry.action->setEnabled(state.enabled);
    // A rule that returns no checked value makes the action uncheckable, which also drops any mark
    // left from an earlier state.
    entry.action->setCheckable(state.checked.has_value());
    if (state.checked) entry.action->setChecked(*state.checked);
  }
}
