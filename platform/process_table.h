// What /proc tells of the processes of the system.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t group = 0;
  char state = 0;  // 'Z' for one that has ended and waits to be reaped
  // It has begun to end: its memory, with its environment, may be gone already, and it hands
  // its children on soon.
  bool exiting = false;
  // When it started, in clock ticks since boot: a later process under the same number
  // started later.
  std::uint64_t startTime = 0;
};

// The process, unless it has gone or cannot be seen.
std::optional<ProcessEntry> FindProcess(pid_t pid);
// Every process that can be seen.
std::vector<ProcessEntry> ListProcesses();
// The process's children, running or ended and not reaped yet; this process's by default.
std::vector<pid_t> ListChildren(pid_t parent = getpid());
// Whether the process descends from ancestor: is its child, or its child's child, and so on.
bool DescendsFrom(pid_t pid, pid_t ancestor);
// The processes other than this one with a descriptor open on the pipe that fd is an end of.
std::vector<pid_t> ProcessesHoldingPipe(int fd);
// Whether the environment the process started with holds entry ("NAME=value") whole; false
// when it cannot be read.
bool HasEnvironmentEntry(pid_t pid, std::string_view entry);
