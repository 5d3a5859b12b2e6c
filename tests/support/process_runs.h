// Whether a process that is not necessarily this one's child still runs.
#pragma once

#include <sys/types.h>

#include "process_table.h"
#include "wait_limit.h"

// A process that has ended but waits to be reaped by someone else no longer runs.
inline bool ProcessRuns(pid_t pid) {
  const std::optional<ProcessEntry> process = FindProcess(pid);
  return process && process->state != 'Z' && process->state != 'X';
}

// Waits until the process has ended, for at most kWaitLimit; true when it has.
inline bool WaitUntilEnded(pid_t pid) {
  return WaitUntil([pid] { return !ProcessRuns(pid); });
}
