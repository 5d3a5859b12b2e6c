// Starting an outside program that runs on its own beside this one.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>

// Runs the program file at path without arguments and without a shell, in folder and in a
// process group of its own; its standard input and output are /dev/null. The process id, or
// -1 when it cannot be run.
pid_t LaunchProgram(const std::filesystem::path& path, const std::filesystem::path& folder);
// Reaps the program once it has ended: true when it has (or when there is no such child).
bool ReapProgram(pid_t pid);
// Asks the program's process group to end, gives it up to grace, then kills the group; the
// program is reaped either way.
void StopProgram(pid_t pid, std::chrono::milliseconds grace);
// Asks the program's process group to end, without waiting.
void AskProgramToEnd(pid_t pid);
