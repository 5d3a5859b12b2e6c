// Starting an outside program that runs on its own beside this one.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>

// Runs the program file at path without arguments and without a shell, in folder and in a
// process group of its own, as an own child (see child_subreaper.h); its standard input and
// output are /dev/null. The process id, or -1 when it cannot be run.
pid_t LaunchProgram(const std::filesystem::path& path, const std::filesystem::path& folder);
// Once the program has ended, ends what it left and reaps it: true when it has ended (or when
// there is no such child).
bool ReapProgram(pid_t pid);
// Asks the program to end, gives it up to grace, then kills it with everything it left; the
// program is reaped once it has ended. Every wait is bounded.
void StopProgram(pid_t pid, std::chrono::milliseconds grace);
// Asks the program and its process group to end, without waiting.
void AskProgramToEnd(pid_t pid);
