// Whether this process has no child left, running or waiting to be reaped.
#pragma once

#include <sys/wait.h>

#include <cerrno>

inline bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }
