#include "program_dir.h"

#include <cstdlib>
#include <system_error>

std::filesystem::path GetProgramDir() {
  if (const char* home = std::getenv("VQCHESS_HOME"); home && *home) {
    std::filesystem::path dir(home);
    // "/x/" and "/x" name the same folder; keep the form without the separator.
    return dir.has_filename() || dir == dir.root_path() ? dir : dir.parent_path();
  }
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}
