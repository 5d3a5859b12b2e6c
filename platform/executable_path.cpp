/*
 * Drops an ".exe" suffix, in any letter case, only when nothing exists at the path as given.
 */
#include "executable_path.h"

#include <strings.h>
#include <unistd.h>

std::string ResolveExecutablePath(const std::string& path) {
  constexpr std::string::size_type kSuffixLength = 4;
  const auto nameStart = path.rfind('/') + 1;  // 0 when there is no folder
  // A name that is only the suffix stays whole: for "bin/.exe" the name has 4 letters, not more
  // than 4.
  if (access(path.c_str(), F_OK) == 0 || path.size() - nameStart <= kSuffixLength) return path;
  const auto stem = path.size() - kSuffixLength;
  if (strcasecmp(path.c_str() + stem, ".exe") != 0) return path;
  return path.substr(0, stem);
}
