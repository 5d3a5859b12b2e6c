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
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <thread>
#include <utility>

#include "process_table.h"
#include "unique_fd.h"

namespace {

// How often children that have ended are looked for.
constexpr std::chrono::milliseconds kReapPeriod{100};
// Rounds of ending what was inherited: each may hand this process what the last one killed
// had started.
constexpr int kEndRounds = 8;

// The children whose owners reap them, and the looking after the others. Held in one object,
// so that at exit the reaper stops before what it uses goes.
struct Subreaper {
  std::mutex ownedMutex;
  std::set<pid_t> owned;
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

bool SendKill(const UniqueFd& process) {
  return syscall(SYS_pidfd_send_signal, process.Get(), SIGKILL, nullptr, 0) == 0;
}

// Waits until every process has ended or the limit has passed.
void WaitForEnds(const std::vector<UniqueFd>& processes, std::chrono::milliseconds limit) {
  std::vector<pollfd> waiting;
  for (const UniqueFd& process : processes) waiting.push_back({process.Get(), POLLIN, 0});
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!waiting.empty()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    const int ready = poll(waiting.data(), waiting.size(), int(std::min<long long>(left.count(), INT_MAX)));
    if (ready < 0 && errno != EINTR) return;
    std::erase_if(waiting, [](const pollfd& p) { return p.revents != 0; });
  }
}

// Reaps the children that have ended and that no owner waits for; the adopting lock is held.
void ReapUnowned() {
  std::lock_guard lock(State().ownedMutex);
  for (pid_t child : ListChildren())
    if (!State().owned.contains(child)) waitpid(child, nullptr, WNOHANG);
}

// Kills the processes not seen before, those that are children no owner waits for, and what
// they all started; each only while it still has the parent the table gave it. The handles
// of those killed.
std::vector<UniqueFd> KillWithDescendants(std::vector<pid_t> roots, std::set<pid_t>& seen) {
  std::lock_guard lock(State().ownedMutex);
  std::multimap<pid_t, pid_t> childrenOf;
  std::map<pid_t, ProcessEntry> entries;
  for (const ProcessEntry& entry : ListProcesses()) {
    childrenOf.emplace(entry.parent, entry.pid);
    entries[entry.pid] = entry;
    if (entry.parent == getpid() && !State().owned.contains(entry.pid)) roots.push_back(entry.pid);
  }
  std::vector<UniqueFd> killed;
  while (!roots.empty()) {
    const pid_t pid = roots.back();
    roots.pop_back();
    const auto entry = entries.find(pid);
    if (entry == entries.end() || entry->second.state == 'Z' || pid == getpid() || !seen.insert(pid).second) continue;
    const auto [first, last] = childrenOf.equal_range(pid);
    for (auto child = first; child != last; ++child) roots.push_back(child->second);
    UniqueFd process = OpenProcess(pid);
    // A number reused since the table was read belongs to someone else.
    const std::optional<ProcessEntry> now = FindProcess(pid);
    if (process && now && now->parent == entry->second.parent && SendKill(process))
      killed.push_back(std::move(process));
  }
  return killed;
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

int SpawnOwnChild(const std::function<int(pid_t&)>& spawn, pid_t& pid) {
  // Held across the start, so that no reaping of orphans takes a child that ends at once.
  std::lock_guard lock(State().ownedMutex);
  const int result = spawn(pid);
  if (result == 0) State().owned.insert(pid);
  return result;
}

void ForgetOwnChild(pid_t pid) {
  std::lock_guard lock(State().ownedMutex);
  State().owned.erase(pid);
}

void ReapOrphans() {
  std::lock_guard adopting(State().adoptingMutex);
  ReapUnowned();
}

void EndProcesses(const std::vector<pid_t>& pids, std::chrono::milliseconds limit) {
  std::lock_guard adopting(State().adoptingMutex);
  std::vector<pid_t> roots = pids;
  // A process killed once and still there is stuck: it is not waited for again.
  std::set<pid_t> seen;
  for (int round = 0; round < kEndRounds; ++round) {
    const std::vector<UniqueFd> killed = KillWithDescendants(std::exchange(roots, {}), seen);
    WaitForEnds(killed, limit);
    ReapUnowned();
    if (killed.empty()) return;
  }
}

void EndOrphans() { EndProcesses({}, LEFTOVER_END_LIMIT); }

void RunWithoutAdopting(const std::function<void()>& start) {
  std::lock_guard adopting(State().adoptingMutex);
  int subreaper = 0;
  prctl(PR_GET_CHILD_SUBREAPER, &subreaper, 0, 0, 0);
  if (subreaper) prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
  start();
  if (subreaper) prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
}
