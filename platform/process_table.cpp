#include "process_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Numbered entries of a /proc folder; none when it cannot be read.
std::vector<pid_t> NumberedEntries(const std::filesystem::path& folder) {
  std::vector<pid_t> numbers;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    char* rest = nullptr;
    const long number = std::strtol(name.c_str(), &rest, 10);
    if (!name.empty() && *rest == '\0' && number > 0) numbers.push_back(pid_t(number));
  }
  return numbers;
}

// The fields after the command name, which may itself hold blanks and parentheses.
bool ReadEntry(pid_t pid, ProcessEntry& entry) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat(std::istreambuf_iterator<char>(file), {});
  const auto name = stat.rfind(')');
  if (name == std::string::npos) return false;
  std::istringstream fields(stat.substr(name + 1));
  entry.pid = pid;
  return static_cast<bool>(fields >> entry.state >> entry.parent >> entry.group);
}

}  // namespace

std::vector<ProcessEntry> ListProcesses() {
  std::vector<ProcessEntry> processes;
  for (pid_t pid : NumberedEntries("/proc")) {
    ProcessEntry entry;
    if (ReadEntry(pid, entry)) processes.push_back(entry);
  }
  return processes;
}

std::vector<pid_t> ProcessesHoldingPipe(int fd) {
  struct stat pipe;
  if (fstat(fd, &pipe) != 0 || !S_ISFIFO(pipe.st_mode)) return {};
  const std::string name = "pipe:[" + std::to_string(pipe.st_ino) + "]";
  std::vector<pid_t> holders;
  for (pid_t pid : NumberedEntries("/proc")) {
    if (pid == getpid()) continue;
    const std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
    for (pid_t descriptor : NumberedEntries(folder)) {
      std::error_code error;
      if (std::filesystem::read_symlink(folder / std::to_string(descriptor), error).string() == name) {
        holders.push_back(pid);
        break;
      }
    }
  }
  return holders;
}
