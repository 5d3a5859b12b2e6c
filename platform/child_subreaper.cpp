#include "child_subreaper.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "family_stop.h"
#include "process_handle.h"
#include "process_table.h"
#include "unique_fd.h"

extern char** environ;

namespace {

// How often children that have ended are looked for.
constexpr std::chrono::milliseconds kReapPeriod{100};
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
  // Held by whoever reaps or ends children that are not owned.
  std::mutex adoptingMutex;
  std::once_flag reaperStarted;
  std::jthread reaper;
};

Subreaper& State() {
  static Subreaper state;
  return state;
}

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

// The processor time this thread has used.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Stops the family until nothing of it runs, kills it, and goes on so until a walk after the
// kill finds nothing of it left, or until the walks have used LEFTOVER_CHASE_LIMIT of this
// thread's time; then waits for what was killed, the owner's own handle besides. The adopting
// lock is held.
void EndFamily(const Family& family, int ownerHandle = -1) {
  const auto chaseEnd = ThreadTime() + LEFTOVER_CHASE_LIMIT;
  const auto inTime = [chaseEnd] { return ThreadTime() < chaseEnd; };
  FamilyStop stop(family, OwnedChildren());
  do {
    while (stop.Walk() && inTime()) {
    }
    stop.Kill();
  } while (stop.Walk() && inTime());
  std::vector<int> waited = stop.Killed();
  // Whether or not a walk met it, the owner itself is killed.
  if (ownerHandle >= 0 && SendSignal(ownerHandle, SIGKILL)) waited.push_back(ownerHandle);
  WaitForEnds(waited, After(LEFTOVER_WAIT_LIMIT));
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
  SendSignal(handle, signal);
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
    EndFamily(family, handle);
  }
  // One stuck past the limit is reaped with the orphans once it ends.
  waitpid(pid, nullptr, WNOHANG);
  ForgetOwnChild(pid);
}

void ReapOrphans() {
  std::lock_guard adopting(State().adoptingMutex);
  ReapUnowned();
}

void EndProcesses(const std::vector<pid_t>& pids) {
  std::lock_guard adopting(State().adoptingMutex);
  Family named;
  named.named = pids;
  EndFamily(named);
}

void EndOrphans() {
  std::lock_guard adopting(State().adoptingMutex);
  Family orphans;
  orphans.orphans = true;
  EndFamily(orphans);
}
