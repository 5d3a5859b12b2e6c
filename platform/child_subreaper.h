// What child programs leave behind. A program that ends leaves its own children to the
// nearest child subreaper above it; once this process is one, it receives the orphans of
// what it started and reaps them as they end. Each own child starts with a mark of its own in
// its environment, which what it starts inherits; at the child's end what it left is ended
// with it: what is below it or in the process group it started in, and what was handed to
// this process bearing its mark, with all those started. What bears no mark, as a daemon that
// drops its environment, is ended at the program's end, with everything else this process was
// handed: what is to outlive the program starts through the launcher (release_launcher.h) and
// never comes here. Only processes that descend from this one are ever signalled, besides the
// members of an own child's process group.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

// Makes this process the child subreaper of everything it starts from now on, and starts
// reaping the orphans it is handed as they end; true when the system allows it. Calling it
// again does no harm.
bool BecomeChildSubreaper();

// Starts a child with the environment given and sets pid; 0 or an error number.
using ChildSpawn = std::function<int(pid_t& pid, char* const* environment)>;
// Runs `spawn` with this process's environment and a new mark; a child started so is left to
// its owner, who ends it with EndOwnChild. `spawn`'s result.
int SpawnOwnChild(const ChildSpawn& spawn, pid_t& pid);
// For an owner that reaps its child itself.
void ForgetOwnChild(pid_t pid);

// Sends the signal to the own child itself, wherever it has gone, and to the process group it
// started in.
void SignalOwnChild(pid_t pid, int signal);
// Whether the own child has ended (or is no child of this process); it is not reaped here.
bool OwnChildHasEnded(pid_t pid);
// Waits until the own child has ended, for at most limit; true when it has.
bool WaitForOwnChild(pid_t pid, std::chrono::milliseconds limit);
// Kills the own child unless it has ended, together with everything it left, and reaps and
// forgets it. Stops them within LEFTOVER_CHASE_LIMIT and waits for them to end at most
// LEFTOVER_WAIT_LIMIT: a child stuck past that is reaped once it ends.
void EndOwnChild(pid_t pid);

// Reaps every child that has ended and that no owner waits for.
void ReapOrphans();

// The processor time of its own that a clean-up spends stopping a set of processes that keeps
// starting new ones before it kills the set as far as it got. A busy machine slows the set down
// as much as the clean-up, and uses up none of it.
inline constexpr std::chrono::milliseconds LEFTOVER_CHASE_LIMIT{1000};
// How long a clean-up waits for what it killed to end: a killed process ends at once, but one
// stuck in the kernel is reaped once it ends instead.
inline constexpr std::chrono::milliseconds LEFTOVER_WAIT_LIMIT{1000};

// Kills those of the processes that descend from this one, and all that they started, waits
// for them to end, and reaps those handed to this process. Processes that have gone by then are
// left alone, and so are own children.
void EndProcesses(const std::vector<pid_t>& pids);
// The same for everything handed to this process, whoever left it: at the program's end.
void EndOrphans();
