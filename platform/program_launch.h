// Starting an outside program that runs on its own beside this one.
#pragma once

#include <sys/types.h>

#include <filesystem>

// Runs the program file at path without arguments and without a shell, in folder; its
// standard input and output are /dev/null. The process id, or -1 when it cannot be run.
pid_t LaunchProgram(const std::filesystem::path& path, const std::filesystem::path& folder);
// Reaps the program once it has ended: true when it has (or when there is no such child).
bool ReapProgram(pid_t pid);
