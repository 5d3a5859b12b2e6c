/*
 * Checks that GetProgramDir takes the folder from VQCHESS_HOME without its trailing slash, and
 * falls back to the folder of the test executable when the variable is empty or unset.
 */
#include "program_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_program_dir.h"

TEST(ProgramDir, EnvironmentNamesTheFolder) {
  TempProgramDir home;
  // With a TempProgramDir alive, GetProgramDir already gives its path.
  EXPECT_EQ(GetProgramDir(), home.Path());
  ::setenv("VQCHESS_HOME", (home.Path().string() + "/").c_str(), 1);
  EXPECT_EQ(GetProgramDir(), home.Path());
}

TEST(ProgramDir, OtherwiseTheExecutablesFolder) {
  TempProgramDir home;
  ::setenv("VQCHESS_HOME", "", 1);
  // The fallback folder must hold the foundation_tests executable itself.
  EXPECT_TRUE(std::filesystem::exists(GetProgramDir() / "foundation_tests"));
  ::unsetenv("VQCHESS_HOME");
  EXPECT_TRUE(std::filesystem::exists(GetProgramDir() / "foundation_tests"));
}
