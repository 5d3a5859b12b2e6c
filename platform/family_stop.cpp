#include "family_stop.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "process_handle.h"

FamilyStop::FamilyStop(const Family& family, std::set<pid_t> owned) : family_(family), owned_(std::move(owned)) {
  // Anything else signalled must descend from this process.
  for (pid_t pid : family_.named)
    if (DescendsFrom(pid, getpid())) named_.push_back(pid);
  if (family_.owner > 0) kill(-family_.owner, SIGSTOP);
}

bool FamilyStop::Walk() {
  bool moved = false;
  std::vector<pid_t> pending = named_;
  if (family_.owner > 0) pending.push_back(family_.owner);
  std::vector<pid_t> children = ListChildren();
  for (std::size_t next = 0; next < children.size(); ++next) {
    const pid_t child = children[next];
    const std::optional<ProcessEntry> entry = FindProcess(child);
    if (!entry || entry->state == 'Z') {
      moved |= NewlyEnded(child, entry);
      continue;
    }
    if (child == family_.owner || owned_.contains(child)) continue;
    const std::optional<bool> root = IsRoot(*entry);
    if (!root) {
      // It is handing its children to this process: they are looked at as if it had.
      moved |= Hold(passing_, *entry, 0);
      for (pid_t grandchild : ListChildren(child)) children.push_back(grandchild);
    } else if (*root) {
      pending.push_back(child);
    }
  }
  std::set<pid_t> seen;
  while (!pending.empty()) {
    const pid_t pid = pending.back();
    pending.pop_back();
    // Own children other than the owner are their owners' to end.
    if (pid == getpid() || (owned_.contains(pid) && pid != family_.owner) || !seen.insert(pid).second) continue;
    const std::optional<ProcessEntry> entry = FindProcess(pid);
    if (!entry || entry->state == 'Z') {
      moved |= NewlyEnded(pid, entry);
      continue;
    }
    if (!IsHeld(stopped_, *entry))
      moved |= Hold(stopped_, *entry, SIGSTOP);
    else if (entry->state != 'T' && !entry->exiting)
      moved = true;  // until it has stopped it may be starting a child
    for (pid_t child : ListChildren(pid)) pending.push_back(child);
  }
  for (auto* held : {&stopped_, &passing_})
    for (auto& [pid, process] : *held)
      if (!process.ended && HasEnded(process.handle.Get())) process.ended = moved = true;
  return moved;
}

void FamilyStop::Kill() {
  if (family_.owner > 0) kill(-family_.owner, SIGKILL);
  for (auto& [pid, process] : stopped_)
    if (!process.ended && !process.killed) process.killed = SendSignal(process.handle.Get(), SIGKILL);
}

std::vector<int> FamilyStop::Killed() const {
  std::vector<int> killed;
  for (const auto& [pid, process] : stopped_)
    if (process.killed) killed.push_back(process.handle.Get());
  return killed;
}

// Whether a child of this process, handed to it, belongs to the family: at the program's end
// whatever it was handed, else what stayed in the owner's group or bears the owner's mark. None
// for one that has begun to end, whose environment may be gone.
std::optional<bool> FamilyStop::IsRoot(const ProcessEntry& child) {
  if (child.exiting) return std::nullopt;
  if (family_.orphans) return true;
  Root& known = roots_[child.pid];
  if (known.startTime == child.startTime) return known.root;
  const bool root =
      family_.owner > 0 && (child.group == family_.owner || HasEnvironmentEntry(child.pid, family_.mark));
  // The environment read counts only if the process had not begun to end by then.
  const std::optional<ProcessEntry> now = FindProcess(child.pid);
  if (!now || now->exiting || now->state == 'Z' || now->startTime != child.startTime) return std::nullopt;
  known = Root{child.startTime, root};
  return root;
}

// Whether the process, ended (a zombie) or gone, was not met so before.
bool FamilyStop::NewlyEnded(pid_t pid, const std::optional<ProcessEntry>& entry) {
  return ended_.emplace(pid, entry ? entry->startTime : 0).second;
}

bool FamilyStop::IsHeld(const HeldSet& held, const ProcessEntry& entry) {
  const auto process = held.find(entry.pid);
  return process != held.end() && process->second.startTime == entry.startTime;
}

// Holds the process unless it is held already, sending it the signal unless that is 0; false
// only when nothing changed: it was held, or it runs on as one this process may not signal.
bool FamilyStop::Hold(HeldSet& held, const ProcessEntry& entry, int signal) {
  if (IsHeld(held, entry)) return false;
  UniqueFd process = OpenProcess(entry.pid);
  // A number reused since the entry was read belongs to someone else.
  const std::optional<ProcessEntry> now = FindProcess(entry.pid);
  if (!process || !now || now->startTime != entry.startTime) return true;
  if (signal != 0 && !SendSignal(process.Get(), signal)) return errno == ESRCH;
  held[entry.pid] = Held{std::move(process), entry.startTime};
  return true;
}
