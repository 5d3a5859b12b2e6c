#include "process_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "unique_fd.h"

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

// Up to limit bytes of a /proc file; none when it cannot be read, as when its process has just
// gone.
std::optional<std::string> ReadStart(const std::string& path, std::size_t limit = 4096) {
  UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (text.size() < limit) {
    const ssize_t n = read(file.Get(), buffer, std::min(sizeof buffer, limit - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
  }
  return text;
}

// The most of an environment that is looked through: what the system lets a program start with.
constexpr std::size_t kEnvironmentLimit = 16u << 20;
// The most of a list of children that is read: more than the system has process numbers.
constexpr std::size_t kChildrenLimit = 64u << 20;

}  // namespace

std::optional<ProcessEntry> FindProcess(pid_t pid) {
  // The fields after the command name, which may itself hold blanks and parentheses.
  const std::string stat = ReadStart("/proc/" + std::to_string(pid) + "/stat").value_or("");
  const auto name = stat.rfind(')');
  if (name == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(name + 1));
  ProcessEntry entry{.pid = pid};
  // Then the session, the terminal and its group, the kernel's flags of the process, twelve
  // fields from the fault counts to the interval timer, and the start time.
  std::string skipped;
  unsigned long flags = 0;
  if (!(fields >> entry.state >> entry.parent >> entry.group >> skipped >> skipped >> skipped >> flags))
    return std::nullopt;
  constexpr unsigned long kExiting = 0x4;
  entry.exiting = (flags & kExiting) != 0;
  for (int field = 0; field < 12; ++field) fields >> skipped;
  if (!(fields >> entry.startTime)) return std::nullopt;
  return entry;
}

std::vector<ProcessEntry> ListProcesses() {
  std::vector<ProcessEntry> processes;
  for (pid_t pid : NumberedEntries("/proc"))
    if (const std::optional<ProcessEntry> entry = FindProcess(pid)) processes.push_back(*entry);
  return processes;
}

std::vector<pid_t> ListChildren(pid_t parent) {
  // Each thread's children file names the children it started or was handed; where the system
  // has no such files the whole table is looked through.
  std::vector<pid_t> children;
  const std::filesystem::path tasks = "/proc/" + std::to_string(parent) + "/task";
  for (pid_t thread : NumberedEntries(tasks)) {
    const std::filesystem::path task = tasks / std::to_string(thread);
    const std::optional<std::string> list = ReadStart(task / "children", kChildrenLimit);
    // A thread that has just ended has handed its children on.
    if (!list && access(task.c_str(), F_OK) != 0) continue;
    if (!list) {
      children.clear();
      for (const ProcessEntry& entry : ListProcesses())
        if (entry.parent == parent) children.push_back(entry.pid);
      return children;
    }
    std::istringstream numbers(*list);
    for (pid_t child = 0; numbers >> child;) children.push_back(child);
  }
  return children;
}

bool DescendsFrom(pid_t pid, pid_t ancestor) {
  for (std::optional<ProcessEntry> entry = FindProcess(pid); entry && entry->parent > 0;
       entry = FindProcess(entry->parent))
    if (entry->parent == ancestor) return true;
  return false;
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

bool HasEnvironmentEntry(pid_t pid, std::string_view entry) {
  const std::string environment =
      ReadStart("/proc/" + std::to_string(pid) + "/environ", kEnvironmentLimit).value_or("");
  for (std::size_t at = 0; at < environment.size();) {
    const std::size_t end = std::min(environment.find('\0', at), environment.size());
    if (std::string_view(environment).substr(at, end - at) == entry) return true;
    at = end + 1;
  }
  return false;
}
