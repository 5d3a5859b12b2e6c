// Scripted fake UCCI engines in a folder of their own: each is a small script that starts
// the fake engine program with a test's options and a log of everything it receives.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_script.h"

class FakeEngineDir {
 public:
  // Writes an engine called name that runs the fake with options; returns its path.
  std::string AddEngine(const std::string& name, const std::vector<std::string>& options = {}) {
    std::string command = std::string("exec '") + XQ_FAKE_UCCI_ENGINE + "' --log '" + LogPath(name) + "'";
    for (const auto& option : options) command += " '" + option + "'";
    return WriteScript(dir_, name, command);
  }

  // Every byte the engine called name has received.
  std::string Received(const std::string& name) const {
    std::ifstream log(LogPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(log), {});
  }

  std::string Path(const std::string& name) const { return (dir_.Path() / name).string(); }

 private:
  std::string LogPath(const std::string& name) const { return Path(name + ".log"); }

  TempProgramDir dir_;
};
