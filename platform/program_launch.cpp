/*
 * Starts a program as an own child, in its own process group with stdin and stdout on /dev/null,
 * and asks, ends or reaps it through the own-child calls, so what it left ends with it.
 */
#include "program_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "child_subreaper.h"

pid_t LaunchProgram(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // A file that cannot be executed fails early with -1, like any spawn failure.
  if (access(path.c_str(), X_OK) != 0) return -1;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // This program ignores SIGPIPE; the other one gets the usual default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A group of its own, which what it starts stays in unless it moves.
  posix_spawnattr_setpgroup(&attributes, 0);
  // Without these flags the signal defaults and group set above are not applied.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  std::string program = path.string();
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  const int error = SpawnOwnChild(
      [&](pid_t& started, char* const* environment) {
        return posix_spawn(&started, program.c_str(), &actions, &attributes, argv, environment);
      },
      pid);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

bool ReapProgram(pid_t pid) {
  // With no program there is nothing to reap, which counts as done.
  if (pid <= 0) return true;
  if (!OwnChildHasEnded(pid)) return false;
  EndOwnChild(pid);
  return true;
}

void AskProgramToEnd(pid_t pid) {
  if (pid > 0) SignalOwnChild(pid, SIGTERM);
}

void StopProgram(pid_t pid, std::chrono::milliseconds grace) {
  if (pid <= 0) return;
  AskProgramToEnd(pid);
  // Whether or not it ended within grace, EndOwnChild kills what remains and reaps it.
  WaitForOwnChild(pid, grace);
  EndOwnChild(pid);
}
