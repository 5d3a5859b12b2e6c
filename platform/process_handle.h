// Handles that name a process itself, never a later one under a reused number.
#pragma once

#include <sys/types.h>

#include "unique_fd.h"

// A handle on the process; empty when it has gone or cannot be opened.
UniqueFd OpenProcess(pid_t pid);
// Sends the signal to the process the handle names; true when it was sent.
bool SendSignal(int process, int signal);
// Whether the process the handle names has ended; it may not have been reaped yet.
bool HasEnded(int process);
