#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "child_subreaper.h"
#include "process_table.h"

namespace {

bool MakePipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  readEnd = UniqueFd(fds[0]);
  writeEnd = UniqueFd(fds[1]);
  return true;
}

// Spawn attributes that give the child default signal handling and an empty mask, whatever
// this process ignores or blocks, and a process group of its own, which what a wrapper script
// starts stays in.
class SpawnSetup {
 public:
  SpawnSetup(int childInput, int childOutput) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, childInput, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, childOutput, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, childOutput, STDERR_FILENO);
    posix_spawnattr_init(&attr_);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attr_, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr_, &signals);
    posix_spawnattr_setpgroup(&attr_, 0);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attr_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  int Spawn(pid_t& pid, const std::string& path, char* const* environment) {
    std::string arg0 = path;
    char* argv[] = {arg0.data(), nullptr};
    return posix_spawn(&pid, path.c_str(), &actions_, &attr_, argv, environment);
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

}  // namespace

std::unique_ptr<CChildProcess> CChildProcess::Start(const std::string& path, CPipeWriter::Limits inputLimits) {
  UniqueFd childInput, inputEnd, output, childOutput;
  if (!MakePipe(childInput, inputEnd) || !MakePipe(output, childOutput)) return nullptr;
  pid_t pid = 0;
  SpawnSetup setup(childInput.Get(), childOutput.Get());
  if (SpawnOwnChild([&](pid_t& started, char* const* environment) { return setup.Spawn(started, path, environment); },
                    pid) != 0)
    return nullptr;
  fcntl(output.Get(), F_SETFL, fcntl(output.Get(), F_GETFL) | O_NONBLOCK);
  return std::unique_ptr<CChildProcess>(
      new CChildProcess(pid, CPipeWriter(std::move(inputEnd), inputLimits), std::move(output)));
}

CChildProcess::CChildProcess(pid_t pid, CPipeWriter input, UniqueFd output)
    : pid_(pid), input_(std::move(input)), output_(std::move(output)) {}

CChildProcess::~CChildProcess() { End(std::chrono::milliseconds(0)); }

bool CChildProcess::Write(std::string_view bytes) {
  // Once the output has ended the child counts as gone, even while its input lingers.
  return !IsGone() && input_.Write(bytes);
}

void CChildProcess::FlushInput() { input_.Flush(); }

std::size_t CChildProcess::Read(char* buffer, std::size_t size) {
  if (outputEnded_ || size == 0) return 0;
  ssize_t n;
  do {
    n = read(output_.Get(), buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n > 0) return std::size_t(n);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  // End of output or a broken pipe: the descriptor stays open until destruction, so a
  // thread still waiting on it never meets a reused number.
  outputEnded_ = true;
  return 0;
}

bool CChildProcess::HasExited() const { return ended_ || OwnChildHasEnded(pid_); }

bool CChildProcess::OutputHasWriters() const {
  if (outputEnded_) return false;
  pollfd pfd{output_.Get(), POLLIN, 0};
  return poll(&pfd, 1, 0) >= 0 && !(pfd.revents & POLLHUP);
}

void CChildProcess::End(std::chrono::milliseconds grace) {
  if (ended_) return;
  // A last chance for a "quit" that still waits.
  input_.Flush();
  input_.Close();
  WaitForOwnChild(pid_, grace);
  EndOwnChild(pid_);
  ended_ = true;
  // Whatever still holds the output came from the child, even when nothing else tells so.
  if (OutputHasWriters()) EndProcesses(ProcessesHoldingPipe(output_.Get()));
}
