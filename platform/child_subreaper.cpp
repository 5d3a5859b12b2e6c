#include "child_subreaper.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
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
// Rounds of stopping what belongs to a family: each may find what the processes of the last
// one started before they stopped.
constexpr int kStopRounds = 8;
// The environment variable whose value marks an own child and everything it starts.
constexpr std::string_view kMarkName = "VQCHESS_CHILD_MARK=";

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
  // Held by whoever reaps or ends children that are not owned, and across a start whose
  // children neither this process nor their owners may touch.
  std::mutex adoptingMutex;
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

// Waits until every process has ended or the limit has passed.
void WaitForEnds(const std::vector<int>& processes, std::chrono::milliseconds limit) {
  std::vector<pollfd> waiting;
  for (int process : processes) waiting.push_back({process, POLLIN, 0});
  const auto deadline = std::chrono::steady_clock::now() + limit;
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

// The processes to end, each with everything it started: an own child with what it left, or
// everything handed to this process, or only the processes named.
struct Family {
  pid_t owner = -1;
  std::string mark;
  bool orphans = false;
  std::vector<pid_t> named;
};

// Whether the family holds the process for what it is, not for its parent: the owner; what
// stayed in the group the owner started in; and among the orphans, everything for the
// program's end, else what bears the owner's mark.
bool IsRoot(const Family& family, const ProcessEntry& entry, const std::set<pid_t>& owned) {
  if (entry.pid == family.owner) return true;
  const bool orphan = entry.parent == getpid() && !owned.contains(entry.pid);
  if (entry.parent == getpid() && !orphan) return false;
  if (family.orphans) return orphan;
  if (family.owner < 0) return false;
  return entry.group == family.owner || (orphan && HasEnvironmentEntry(entry.pid, family.mark));
}

// Stops the family's processes and all they started, round after round until no more join
// them, and then kills them all; stopped processes start nothing, so nothing escapes between
// the rounds. Own children other than the owner are their owners' to end. The handles of the
// processes killed; the adopting lock is held.
std::vector<UniqueFd> KillFamily(const Family& family) {
  std::map<pid_t, UniqueFd> stopped;
  for (int round = 0; round < kStopRounds; ++round) {
    const std::set<pid_t> owned = OwnedChildren();
    std::multimap<pid_t, pid_t> childrenOf;
    std::map<pid_t, ProcessEntry> entries;
    std::vector<pid_t> pending = family.named;
    for (const ProcessEntry& entry : ListProcesses()) {
      childrenOf.emplace(entry.parent, entry.pid);
      entries[entry.pid] = entry;
      if (stopped.contains(entry.pid) || IsRoot(family, entry, owned)) pending.push_back(entry.pid);
    }
    std::set<pid_t> seen;
    bool grew = false;
    while (!pending.empty()) {
      const pid_t pid = pending.back();
      pending.pop_back();
      const auto entry = entries.find(pid);
      if (entry == entries.end() || entry->second.state == 'Z' || pid == getpid() || !seen.insert(pid).second ||
          (owned.contains(pid) && pid != family.owner))
        continue;
      const auto [first, last] = childrenOf.equal_range(pid);
      for (auto child = first; child != last; ++child) pending.push_back(child->second);
      if (stopped.contains(pid)) continue;
      UniqueFd process = OpenProcess(pid);
      // A number reused since the table was read belongs to someone else.
      const std::optional<ProcessEntry> now = FindProcess(pid);
      if (process && now && now->startTime == entry->second.startTime && Send(process.Get(), SIGSTOP)) {
        stopped.emplace(pid, std::move(process));
        grew = true;
      }
    }
    if (!grew) break;
  }
  std::vector<UniqueFd> killed;
  for (auto& [pid, process] : stopped)
    if (Send(process.Get(), SIGKILL)) killed.push_back(std::move(process));
  return killed;
}

// Ends the family and waits for it, with the owner's own handle besides; the adopting lock is
// held.
void EndFamily(const Family& family, std::chrono::milliseconds limit, int ownerHandle = -1) {
  const std::vector<UniqueFd> killed = KillFamily(family);
  std::vector<int> waited;
  for (const UniqueFd& process : killed) waited.push_back(process.Get());
  // Whether or not the table showed it, the owner itself is killed.
  if (ownerHandle >= 0 && Send(ownerHandle, SIGKILL)) waited.push_back(ownerHandle);
  WaitForEnds(waited, limit);
  ReapUnowned();
}

// The owner's handle, valid until the owner is forgotten; -1 for a process that is no own child.
int HandleOf(pid_t pid) {
  std::lock_guard lock(State().ownedMutex);
  const auto child = State().owned.find(pid);
  return child == State().owned.end() ? -1 : child->second.handle.Get();
}

bool HasEnded(int handle) {
  pollfd process{handle, POLLIN, 0};
  return poll(&process, 1, 0) != 0;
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

int SpawnOwnChild(const ChildSpawn& spawn, pid_t& pid) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry)
    if (!std::string_view(*entry).starts_with(kMarkName)) entries.emplace_back(*entry);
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
  WaitForEnds({handle}, limit);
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

void RunWithoutAdopting(const std::function<void()>& start) {
  std::lock_guard adopting(State().adoptingMutex);
  int subreaper = 0;
  prctl(PR_GET_CHILD_SUBREAPER, &subreaper, 0, 0, 0);
  if (subreaper) prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
  start();
  if (subreaper) prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
}
