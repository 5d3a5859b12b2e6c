/*
 * Checks how ResolveExecutablePath treats a trailing ".exe" in a temporary folder holding the
 * files "engine" and "kept.exe". Each case pairs a given path with the expected resolved path.
 */
#include "executable_path.h"

#include <gtest/gtest.h>

#include "temp_program_dir.h"

namespace {

TEST(ResolveExecutablePath, FindsFilesWithoutTheWindowsSuffix) {
  TempProgramDir dir;
  const std::string folder = dir.Path().string() + "/";
  // A suffix is dropped when the bare name exists or neither file exists. It is matched in any
  // case, so "engine.EXE" gives "engine", and it is kept when the file exists with it
  // ("kept.exe").
  for (const char* name : {"engine", "kept.exe"}) dir.Write(name, "");
  struct Case {
    std::string given, expected;
  } cases[] = {
      {"engine", "engine"},       {"engine.exe", "engine"}, {"engine.EXE", "engine"}, {"kept.exe", "kept.exe"},
      {"missing.exe", "missing"}, {"missing", "missing"},   {".exe", ".exe"},         {"engine.ex", "engine.ex"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveExecutablePath(folder + c.given), folder + c.expected) << c.given;
}

}  // namespace
