#include "child_subreaper.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "process_table.h"
#include "unique_fd.h"

extern char** environ;

namespace {

// How often children that have ended are looked for.
constexpr std::chrono::milliseconds kReapPeriod{100};
// The environment variable whose value marks an own child and everything it starts.
constexpr std::string_view kMarkName = "VQCHESS_CHILD_MARK=";
// The environment variable whose value marks what this process starts other than as an own
// child.
constexpr std::string_view kReleasedName = "VQCHESS_RELEASED=";

struct OwnChild {
  UniqueFd handle;   // names the child itself, whatever group or session it moves to
  std::string mark;  // the entry of its environment that marks it
};

// The children whose owners end them, and the looking after the others. Held in one object,
// so that at exit the reaper stops before what it uses goes.
struct Subreaper {
  std::mutex ownedMutex;
  std::map<pid_t, OwnChild> owned;
  unsigned marks = 0;
  // Held by whoever reaps or ends children that are not owned.
  std::mutex adoptingMutex;
  // The entry of the environment that marks released processes; empty while nothing is
  // released. Under the adopting lock.
  std::string released;
  std::once_flag reaperStarted;
  std::jthread reaper;
};

Subreaper& State() {
  static Subreaper state;
  return state;
}

// A handle that names the process itself, never a later one under a reused number.
UniqueFd OpenProcess(pid_t pid) { return UniqueFd(int(syscall(SYS_pidfd_open, pid, 0))); }

bool Send(int process, int signal) { return syscall(SYS_pidfd_send_signal, process, signal, nullptr, 0) == 0; }

using Deadline = std::chrono::steady_clock::time_point;

Deadline After(std::chrono::milliseconds limit) { return std::chrono::steady_clock::now() + limit; }

// Waits until every process has ended or the deadline has passed.
void WaitForEnds(const std::vector<int>& processes, Deadline deadline) {
  std::vector<pollfd> waiting;
  for (int process : processes) waiting.push_back({process, POLLIN, 0});
  while (!waiting.empty()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    const int ready = poll(waiting.data(), waiting.size(), int(std::min<long long>(left.count(), INT_MAX)));
    if (ready < 0 && errno != EINTR) return;
    std::erase_if(waiting, [](const pollfd& p) { return p.revents != 0; });
  }
}

std::set<pid_t> OwnedChildren() {
  std::lock_guard lock(State().ownedMutex);
  std::set<pid_t> owned;
  for (const auto& [pid, child] : State().owned) owned.insert(pid);
  return owned;
}

// Reaps the children that have ended and that no owner waits for; the adopting lock is held.
void ReapUnowned() {
  std::lock_guard lock(State().ownedMutex);
  for (pid_t child : ListChildren())
    if (!State().owned.contains(child)) waitpid(child, nullptr, WNOHANG);
}

bool HasEnded(int handle) {
  pollfd process{handle, POLLIN, 0};
  return poll(&process, 1, 0) != 0;
}

// The processes to end, each with everything it started: an own child with what it left, or
// everything handed to this process that is not released, or only the processes named.
struct Family {
  pid_t owner = -1;
  std::string mark;
  bool orphans = false;
  std::vector<pid_t> named;
};

// Stops a family's processes from its roots down, walk after walk: the owner, what was handed
// to this process and belongs to the family, and the named processes that descend from this
// one, each with all it started. A stopped process starts nothing; one that ends hands what it
// started to this process, where the next walk finds it. The owner's group is stopped first,
// at once: a signal to a group reaches a process being forked in it too. The adopting lock is
// held, so that nothing of the family is reaped, and no number reused, meanwhile.
class FamilyStop {
 public:
  FamilyStop(const Family& family, std::set<pid_t> owned, std::string released)
      : family_(family), owned_(std::move(owned)), released_(std::move(released)) {
    // Anything else signalled must descend from this process.
    for (pid_t pid : family_.named)
      if (DescendsFrom(pid, getpid())) named_.push_back(pid);
    if (family_.owner > 0) kill(-family_.owner, SIGSTOP);
  }

  // One walk; true while the family may still hold a process that runs or starts one: when the
  // walk stopped a process, met one that has not stopped yet, or met one that has ended or
  // begun to end since the last walk, which may have handed what it started on between two
  // looks.
  bool Walk() {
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

  // Kills the owner's group and what was stopped and not killed yet. A process killed may
  // still start one, when the end of another lets it go on first (the system continues the
  // stopped members of a process group that the end leaves without a parent outside it), so
  // walks go on after the kill.
  void Kill() {
    if (family_.owner > 0) kill(-family_.owner, SIGKILL);
    for (auto& [pid, process] : stopped_)
      if (!process.ended && !process.killed) process.killed = Send(process.handle.Get(), SIGKILL);
  }

  // The handles of the processes killed.
  std::vector<int> Killed() const {
    std::vector<int> killed;
    for (const auto& [pid, process] : stopped_)
      if (process.killed) killed.push_back(process.handle.Get());
    return killed;
  }

 private:
  // A process met on a walk, by a handle that names it alone.
  struct Held {
    UniqueFd handle;
    std::uint64_t startTime = 0;
    bool ended = false;
    bool killed = false;
  };
  using HeldSet = std::map<pid_t, Held>;
  struct Root {
    std::uint64_t startTime = 0;
    bool root = false;
  };

  // Whether a child of this process, handed to it, belongs to the family: at the program's end
  // whatever is not released, else what stayed in the owner's group or bears the owner's mark.
  // None for one that has begun to end, whose environment may be gone.
  std::optional<bool> IsRoot(const ProcessEntry& child) {
    if (child.exiting) return std::nullopt;
    Root& known = roots_[child.pid];
    if (known.startTime == child.startTime) return known.root;
    bool root = false;
    if (family_.orphans)
      root = released_.empty() || !HasEnvironmentEntry(child.pid, released_);
    else
      root = family_.owner > 0 && (child.group == family_.owner || HasEnvironmentEntry(child.pid, family_.mark));
    // The environment read counts only if the process had not begun to end by then.
    const std::optional<ProcessEntry> now = FindProcess(child.pid);
    if (!now || now->exiting || now->state == 'Z' || now->startTime != child.startTime) return std::nullopt;
    known = Root{child.startTime, root};
    return root;
  }

  // Whether the process, ended (a zombie) or gone, was not met so before.
  bool NewlyEnded(pid_t pid, const std::optional<ProcessEntry>& entry) {
    return ended_.emplace(pid, entry ? entry->startTime : 0).second;
  }

  static bool IsHeld(const HeldSet& held, const ProcessEntry& entry) {
    const auto process = held.find(entry.pid);
    return process != held.end() && process->second.startTime == entry.startTime;
  }

  // Holds the process unless it is held already, sending it the signal unless that is 0;
  // false only when nothing changed: it was held, or it runs on as one this process may not
  // signal.
  bool Hold(HeldSet& held, const ProcessEntry& entry, int signal) {
    if (IsHeld(held, entry)) return false;
    UniqueFd process = OpenProcess(entry.pid);
    // A number reused since the entry was read belongs to someone else.
    const std::optional<ProcessEntry> now = FindProcess(entry.pid);
    if (!process || !now || now->startTime != entry.startTime) return true;
    if (signal != 0 && !Send(process.Get(), signal)) return errno == ESRCH;
    held[entry.pid] = Held{std::move(process), entry.startTime};
    return true;
  }

  const Family& family_;
  const std::set<pid_t> owned_;
  const std::string released_;
  std::vector<pid_t> named_;
  HeldSet stopped_;
  HeldSet passing_;              // children of this process met while they ended
  std::map<pid_t, Root> roots_;  // the children of this process looked at so far
  std::set<std::pair<pid_t, std::uint64_t>> ended_;
};

// Stops the family until nothing of it runs, kills it, and goes on so until a walk after the
// kill finds nothing of it left, or until the limit has passed; then waits for it within the
// same limit, with the owner's own handle besides. The adopting lock is held.
void EndFamily(const Family& family, std::chrono::milliseconds limit, int ownerHandle = -1) {
  const Deadline deadline = After(limit);
  const auto inTime = [deadline] { return std::chrono::steady_clock::now() < deadline; };
  FamilyStop stop(family, OwnedChildren(), State().released);
  do {
    while (stop.Walk() && inTime()) {
    }
    stop.Kill();
  } while (stop.Walk() && inTime());
  std::vector<int> waited = stop.Killed();
  // Whether or not a walk met it, the owner itself is killed.
  if (ownerHandle >= 0 && Send(ownerHandle, SIGKILL)) waited.push_back(ownerHandle);
  WaitForEnds(waited, deadline);
  ReapUnowned();
}

// The owner's handle, valid until the owner is forgotten; -1 for a process that is no own child.
int HandleOf(pid_t pid) {
  std::lock_guard lock(State().ownedMutex);
  const auto child = State().owned.find(pid);
  return child == State().owned.end() ? -1 : child->second.handle.Get();
}

void ReapPeriodically(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  while (!wake.wait_for(lock, stop, kReapPeriod, [&stop] { return stop.stop_requested(); })) {
    siginfo_t info{};
    // Only looks, whether any child, owned or not, has ended.
    if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) continue;
    std::lock_guard adopting(State().adoptingMutex);
    ReapUnowned();
  }
}

}  // namespace

bool BecomeChildSubreaper() {
  std::lock_guard adopting(State().adoptingMutex);
  if (prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) return false;
  std::call_once(State().reaperStarted, [] { State().reaper = std::jthread(ReapPeriodically); });
  return true;
}

void ReleaseOtherStarts() {
  std::lock_guard adopting(State().adoptingMutex);
  if (!State().released.empty()) return;
  // A value no own child is given, so that none can claim to be released.
  std::uint64_t random[2] = {};
  if (getrandom(random, sizeof random, 0) != sizeof random)
    random[0] = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ std::uint64_t(getpid());
  char value[33];
  std::snprintf(value, sizeof value, "%016llx%016llx", static_cast<unsigned long long>(random[0]),
                static_cast<unsigned long long>(random[1]));
  setenv(std::string(kReleasedName.substr(0, kReleasedName.size() - 1)).c_str(), value, 1);
  State().released = std::string(kReleasedName) + value;
}

int SpawnOwnChild(const ChildSpawn& spawn, pid_t& pid) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry)
    if (!std::string_view(*entry).starts_with(kMarkName) && !std::string_view(*entry).starts_with(kReleasedName))
      entries.emplace_back(*entry);
  // Held across the start, so that no reaping of orphans takes a child that ends at once.
  std::lock_guard lock(State().ownedMutex);
  // Unique while this process lives, and no other process has this one's number meanwhile.
  std::string mark = std::string(kMarkName) + std::to_string(getpid()) + "." + std::to_string(++State().marks);
  entries.push_back(mark);
  std::vector<char*> environment;
  for (std::string& entry : entries) environment.push_back(entry.data());
  environment.push_back(nullptr);
  const int result = spawn(pid, environment.data());
  if (result != 0) return result;
  UniqueFd handle = OpenProcess(pid);
  if (!handle) {
    // A child that cannot be held cannot be ended for sure: it does not run. Left unowned, it
    // is reaped with the orphans.
    const int error = errno;
    kill(pid, SIGKILL);
    return error;
  }
  State().owned.emplace(pid, OwnChild{std::move(handle), std::move(mark)});
  return 0;
}

void ForgetOwnChild(pid_t pid) {
  std::lock_guard lock(State().ownedMutex);
  State().owned.erase(pid);
}

void SignalOwnChild(pid_t pid, int signal) {
  const int handle = HandleOf(pid);
  if (handle < 0) return;
  Send(handle, signal);
  // The group's number is the child's own, which no other process gets while it is unreaped.
  kill(-pid, signal);
}

bool OwnChildHasEnded(pid_t pid) {
  const int handle = HandleOf(pid);
  return handle < 0 || HasEnded(handle);
}

bool WaitForOwnChild(pid_t pid, std::chrono::milliseconds limit) {
  const int handle = HandleOf(pid);
  if (handle < 0) return true;
  WaitForEnds({handle}, After(limit));
  return HasEnded(handle);
}

void EndOwnChild(pid_t pid) {
  Family family;
  family.owner = pid;
  int handle = -1;
  {
    std::lock_guard lock(State().ownedMutex);
    const auto child = State().owned.find(pid);
    if (child == State().owned.end()) return;
    family.mark = child->second.mark;
    handle = child->second.handle.Get();
  }
  {
    std::lock_guard adopting(State().adoptingMutex);
    EndFamily(family, LEFTOVER_END_LIMIT, handle);
  }
  // One stuck past the limit is reaped with the orphans once it ends.
  waitpid(pid, nullptr, WNOHANG);
  ForgetOwnChild(pid);
}

void ReapOrphans() {
  std::lock_guard adopting(State().adoptingMutex);
  ReapUnowned();
}

void EndProcesses(const std::vector<pid_t>& pids, std::chrono::milliseconds limit) {
  std::lock_guard adopting(State().adoptingMutex);
  Family named;
  named.named = pids;
  EndFamily(named, limit);
}

void EndOrphans() {
  std::lock_guard adopting(State().adoptingMutex);
  Family orphans;
  orphans.orphans = true;
  EndFamily(orphans, LEFTOVER_END_LIMIT);
}
