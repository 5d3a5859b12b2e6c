// Programs here have no ".exe" suffix; names written for the other platform still find them.
#pragma once

#include <string>

// The path itself when a file is there; otherwise, for a name ending in ".exe" in any letter
// case, the same path without that suffix.
std::string ResolveExecutablePath(const std::string& path);
