// What child programs leave behind. A program that ends leaves its own children to the
// nearest child subreaper above it; once this process is one, it receives the orphans of
// what it started, ends them with their program and reaps them, so none outlives it and none
// is left unreaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

// Makes this process the child subreaper of everything it starts from now on; true when the
// system allows it. Calling it again does no harm.
bool BecomeChildSubreaper();

// Runs `spawn`, which starts a child and sets pid; a child started so is left to its owner,
// who reaps it and then calls ForgetOwnChild. `spawn`'s result.
int SpawnOwnChild(const std::function<int(pid_t&)>& spawn, pid_t& pid);
void ForgetOwnChild(pid_t pid);

// Reaps every child that has ended and that no owner waits for.
void ReapOrphans();

// Kills the processes and waits for them to end, at most `limit`, then reaps those handed to
// this process. Processes that have gone by then are left alone.
void EndProcesses(const std::vector<pid_t>& pids, std::chrono::milliseconds limit);
