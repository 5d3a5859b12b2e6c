// Whether a process that is not necessarily this one's child still runs.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "process_table.h"
#include "wait_limit.h"

// A process that has ended but waits to be reaped by someone else no longer runs.
inline bool ProcessRuns(pid_t pid) {
  const std::optional<ProcessEntry> process = FindProcess(pid);
  return process && process->state != 'Z' && process->state != 'X';
}

// The process ids in a file, each followed by a blank or a line end; none when it cannot be read.
inline std::vector<pid_t> PidsIn(const std::filesystem::path& file) {
  std::vector<pid_t> pids;
  std::ifstream list(file);
  for (pid_t pid = 0; list >> pid;) pids.push_back(pid);
  return pids;
}

// Kills those of the processes that still run, as a test does that leaves none behind.
inline void KillAll(const std::vector<pid_t>& pids) {
  for (pid_t pid : pids)
    if (pid > 0 && ProcessRuns(pid)) kill(pid, SIGKILL);
}

// Waits until the process has ended, for at most kWaitLimit; true when it has.
inline bool WaitUntilEnded(pid_t pid) {
  return WaitUntil([pid] { return !ProcessRuns(pid); });
}

// Calls found with each process other than this one whose command line holds tag, as it meets
// it in the process table; one that ended meanwhile may be among them.
template <class Found>
void ForEachNamed(std::string_view tag, Found found) {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const int file = open((it->path() / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) continue;
    std::string line(4096, '\0');
    const ssize_t n = read(file, line.data(), line.size());
    close(file);
    line.resize(n > 0 ? std::size_t(n) : 0);
    const pid_t pid = pid_t(std::stol(name));
    if (pid != getpid() && line.find(tag) != std::string::npos) found(pid);
  }
}

// The running processes other than this one whose command line holds tag. A process that
// keeps changing its process id may be missed.
inline std::vector<pid_t> ProcessesNamed(std::string_view tag) {
  std::vector<pid_t> named;
  ForEachNamed(tag, [&](pid_t pid) {
    if (ProcessRuns(pid)) named.push_back(pid);
  });
  return named;
}

// Kills what runs under the tag, each with its process group, as soon as it is met, until gone
// says so (by default once nothing runs under the tag), for at most kWaitLimit: a test leaves
// nothing behind, even of a fixture that keeps changing its process id.
inline void KillAllNamed(std::string_view tag, const std::function<bool()>& gone = {}) {
  WaitUntil(
      [&] {
        ForEachNamed(tag, [](pid_t pid) {
          kill(pid, SIGKILL);
          const pid_t group = getpgid(pid);
          if (group > 0 && group != getpgrp()) kill(-group, SIGKILL);
        });
        return gone ? gone() : ProcessesNamed(tag).empty();
      },
      [] {});
}
