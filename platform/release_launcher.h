// What the program lets run on after it: the programs of the desktop (a web browser) and what
// the sound library starts. A launcher process, forked at start-up and cut loose from the
// program, starts them and is the child subreaper of all they start, so none of it descends
// from the program, whose clean-up signals only its own descendants and ends all it is handed
// (child_subreaper.h). Nothing marks them: no process can make itself a descendant of the
// launcher, and only the program holds the launcher's end of the line, which no other process
// can open. The launcher ends with the program and leaves what it started running.
#pragma once

#include <string>
#include <vector>

// Work the launcher does in a child of its own, with the argument it is given: the child ends
// once it returns. The child has the program's environment of the moment it was asked for.
using ReleasedJob = void (*)(const std::string& argument);

// Forks the launcher, which can run the jobs given besides programs. It is a copy of this
// process as it is then, so it runs before any other thread starts; calling it again does
// nothing. True when the launcher runs.
bool StartReleaseLauncher(std::vector<ReleasedJob> jobs = {});

// Runs the program with the arguments in a child of the launcher, in a session of its own,
// without a shell and with this process's environment; a name without a slash is looked for
// in PATH. 0 once it runs, else an error number: ECHILD without a launcher.
int LaunchReleased(const std::vector<std::string>& arguments);

// Runs the job, one of those the launcher was started with, in a child of the launcher, without
// waiting for it; false when the launcher could not be asked.
bool RunReleasedJob(ReleasedJob job, const std::string& argument);
