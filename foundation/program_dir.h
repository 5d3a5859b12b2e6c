#pragma once

#include <filesystem>

// The folder of the program file, or the folder named by the environment variable
// VQCHESS_HOME when that is set; an empty path when neither can be had.
std::filesystem::path GetProgramDir();
