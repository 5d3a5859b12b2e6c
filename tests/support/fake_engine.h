// Scripted fake UCCI engines in a folder of their own: each is a small script that starts
// the fake engine program with a test's options, a log of everything it receives and a file
// with its process id.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_script.h"

class FakeEngineDir {
 public:
  // Writes an engine called name that runs the fake with options; returns its path.
  std::string AddEngine(const std::string& name, const std::vector<std::string>& options = {}) {
    return WriteScript(dir_, name, "exec " + Command(name, options));
  }
  // As AddEngine, but the script runs the fake as its own child, as a wrapper that does not
  // exec does.
  std::string AddWrappedEngine(const std::string& name, const std::vector<std::string>& options = {}) {
    return WriteScript(dir_, name, Command(name, options) + "\nexit $?");
  }

  // Every byte the engine called name has received.
  std::string Received(const std::string& name) const {
    std::ifstream log(LogPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(log), {});
  }
  // The process id of the fake engine called name, once it has started; 0 before.
  pid_t EnginePid(const std::string& name) const {
    pid_t pid = 0;
    std::ifstream(Path(name + ".pid")) >> pid;
    return pid;
  }

  std::string Path(const std::string& name) const { return (dir_.Path() / name).string(); }

 private:
  std::string LogPath(const std::string& name) const { return Path(name + ".log"); }
  std::string Command(const std::string& name, const std::vector<std::string>& options) const {
    std::string command =
        std::string("'") + XQ_FAKE_UCCI_ENGINE + "' --log '" + LogPath(name) + "' --pid '" + Path(name + ".pid") + "'";
    for (const auto& option : options) command += " '" + option + "'";
    return command;
  }

  TempProgramDir dir_;
};
