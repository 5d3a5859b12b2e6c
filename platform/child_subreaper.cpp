#include "child_subreaper.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <mutex>
#include <set>

#include "process_table.h"
#include "unique_fd.h"

namespace {

// The children whose owners reap them.
struct OwnChildren {
  std::mutex mutex;
  std::set<pid_t> pids;
};

OwnChildren& Owned() {
  static OwnChildren owned;
  return owned;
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

}  // namespace

bool BecomeChildSubreaper() { return prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0; }

int SpawnOwnChild(const std::function<int(pid_t&)>& spawn, pid_t& pid) {
  // Held across the start, so that no reaping of orphans takes a child that ends at once.
  std::lock_guard lock(Owned().mutex);
  const int result = spawn(pid);
  if (result == 0) Owned().pids.insert(pid);
  return result;
}

void ForgetOwnChild(pid_t pid) {
  std::lock_guard lock(Owned().mutex);
  Owned().pids.erase(pid);
}

void ReapOrphans() {
  std::lock_guard lock(Owned().mutex);
  const pid_t self = getpid();
  for (const ProcessEntry& entry : ListProcesses())
    if (entry.parent == self && entry.state == 'Z' && !Owned().pids.contains(entry.pid))
      waitpid(entry.pid, nullptr, WNOHANG);
}

void EndProcesses(const std::vector<pid_t>& pids, std::chrono::milliseconds limit) {
  std::vector<UniqueFd> processes;
  for (pid_t pid : pids)
    if (UniqueFd process = OpenProcess(pid); process && SendKill(process)) processes.push_back(std::move(process));
  WaitForEnds(processes, limit);
  ReapOrphans();
}
