// What child programs leave behind. A program that ends leaves its own children to the
// nearest child subreaper above it; once this process is one, it receives the orphans of
// what it started, reaps them as they end, and at the end of what started them ends them
// with all they started, so none outlives it and none is left unreaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

// Makes this process the child subreaper of everything it starts from now on, and starts
// reaping the orphans it is handed as they end; true when the system allows it. Calling it
// again does no harm.
bool BecomeChildSubreaper();

// Runs `spawn`, which starts a child and sets pid; a child started so is left to its owner,
// who reaps it and then calls ForgetOwnChild. `spawn`'s result.
int SpawnOwnChild(const std::function<int(pid_t&)>& spawn, pid_t& pid);
void ForgetOwnChild(pid_t pid);

// Reaps every child that has ended and that no owner waits for.
void ReapOrphans();

// Killed processes end at once; one stuck in the kernel is not waited for longer.
inline constexpr std::chrono::milliseconds LEFTOVER_END_LIMIT{1000};

// Kills the processes, every process handed to this process and all that those started,
// waits for them to end, at most `limit` at a time, and reaps those handed to this process.
// Processes that have gone by then are left alone, and so are own children.
void EndProcesses(const std::vector<pid_t>& pids, std::chrono::milliseconds limit);
// The same for what was handed to this process alone: at the end of an engine, the
// connector or the program.
void EndOrphans();

// Runs `start`, whose children are neither reaped nor handed to this process: what they
// leave, such as a web browser, goes on after this program as the system's.
void RunWithoutAdopting(const std::function<void()>& start);
