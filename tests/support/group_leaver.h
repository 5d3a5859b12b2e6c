// The group leaver (fixtures/group_leaver.cpp) as an engine or connector of a test: a child
// program that leaves its process group and will not go.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "process_runs.h"
#include "test_script.h"

// Writes a program called name into dir that becomes the group leaver, joining the group mode
// names ("parent" or "new") and writing its process ids to pidFile when one is given.
inline std::string WriteGroupLeaver(const TempProgramDir& dir, const std::string& name, const std::string& mode,
                                    const std::string& pidFile = {}) {
  std::string command = std::string("exec '") + XQ_GROUP_LEAVER + "' " + mode;
  if (!pidFile.empty()) command += " '" + pidFile + "'";
  return WriteScript(dir, name, command);
}

// The process ids the leaver wrote: its own, then its helper's.
inline std::vector<pid_t> LeaverPids(const std::string& line) {
  std::vector<pid_t> pids;
  std::istringstream numbers(line);
  for (pid_t pid = 0; numbers >> pid;) pids.push_back(pid);
  return pids;
}
// The same from pidFile, once the whole line is there; none before.
inline std::vector<pid_t> LeaverPidsIn(const std::string& pidFile) {
  std::ifstream file(pidFile);
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  return text.ends_with('\n') ? LeaverPids(text) : std::vector<pid_t>{};
}
