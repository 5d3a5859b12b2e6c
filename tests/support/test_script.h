// Small shell scripts that stand in for outside programs in the tests.
#pragma once

#include <filesystem>
#include <string>

#include "temp_program_dir.h"

// Writes an executable shell script called name into dir; returns its path.
inline std::string WriteScript(const TempProgramDir& dir, const std::string& name, const std::string& body) {
  const std::filesystem::path path = dir.Write(name, "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path.string();
}
