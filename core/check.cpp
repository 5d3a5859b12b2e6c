/*
 * Prints the failed condition with its file and line to stderr, then aborts.
 */
#include "check.h"

#include <cstdio>
#include <cstdlib>

void CoreCheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: rules core check failed: %s\n", file, line, condition);
  std::abort();
}
