// A process of someone else: no descendant of this one, as a program of the desktop is.
#pragma once

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// Runs the program with its arguments, without any mark of this process, and waits for it to
// end; a process it leaves behind goes to the system, not to this process, which is no child
// subreaper meanwhile. False when it could not be run.
inline bool RunOutside(std::vector<std::string> arguments) {
  int subreaper = 0;
  prctl(PR_GET_CHILD_SUBREAPER, &subreaper, 0, 0, 0);
  prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
  // This process's reaper may take it first, once it has ended.
  if (started) waitpid(pid, nullptr, 0);
  prctl(PR_SET_CHILD_SUBREAPER, subreaper, 0, 0, 0);
  return started;
}
