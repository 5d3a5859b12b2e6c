#include "release_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

extern char** environ;

namespace {

// How long the program waits for the launcher to say whether a program runs: a fork and an exec.
constexpr std::chrono::milliseconds kAnswerLimit{5000};

enum class Kind : std::uint32_t { Program, Job };

// A request, one message on the line: this head, then the arguments and then the entries of
// the environment, each ended by a NUL.
struct RequestHead {
  Kind kind = Kind::Program;
  std::uint32_t number = 0;
  std::uint32_t job = 0;
  std::uint32_t arguments = 0;
};

// The answer to a request for a program.
struct Answer {
  std::uint32_t number = 0;
  std::int32_t error = 0;
};

struct Request {
  RequestHead head;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
};

struct Launcher {
  std::mutex mutex;
  // The program's end of the line, open until the program ends: the launcher ends then.
  int line = -1;
  std::vector<ReleasedJob> jobs;
  std::uint32_t requests = 0;
};

Launcher& State() {
  static Launcher launcher;
  return launcher;
}

// The head and texts of a request; none when it is cut short or names no program to run, or
// not the one argument of a job.
std::optional<Request> ParseRequest(std::string_view message) {
  Request request;
  if (message.size() < sizeof request.head) return std::nullopt;
  std::memcpy(&request.head, message.data(), sizeof request.head);
  message.remove_prefix(sizeof request.head);
  while (!message.empty()) {
    const std::size_t end = message.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    auto& texts = request.arguments.size() < request.head.arguments ? request.arguments : request.environment;
    texts.emplace_back(message.substr(0, end));
    message.remove_prefix(end + 1);
  }
  const std::size_t wanted = request.head.kind == Kind::Job ? 1 : std::max<std::size_t>(request.head.arguments, 1);
  if (request.arguments.size() != request.head.arguments || request.arguments.size() != wanted) return std::nullopt;
  return request;
}

// Pointers to the texts, ended by a null, for exec and environ.
std::vector<char*> TextPointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In a child of the launcher: the signals and the environment the program would give it, in a
// session of its own, away from the terminal's signals to the program.
void BecomeReleased(std::vector<char*>& environment) {
  // What it starts waits for its own children.
  signal(SIGCHLD, SIG_DFL);
  setsid();
  environ = environment.data();
}

// Starts the program of the request; 0 once it runs, else an error number.
int StartProgram(Request& request) {
  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) return errno;
  std::vector<char*> arguments = TextPointers(request.arguments);
  std::vector<char*> environment = TextPointers(request.environment);
  const pid_t child = fork();
  if (child == 0) {
    close(status[0]);
    BecomeReleased(environment);
    // Looks in the PATH of the environment just set.
    execvp(arguments[0], arguments.data());
    const int error = errno;
    write(status[1], &error, sizeof error);
    _exit(127);
  }
  close(status[1]);
  int error = child < 0 ? errno : 0;
  // Nothing comes once the program runs: the exec closed the pipe.
  if (child > 0) {
    ssize_t n;
    do {
      n = read(status[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    if (n != sizeof error) error = 0;
  }
  close(status[0]);
  return error;
}

void Serve(int line, std::string_view message, const std::vector<ReleasedJob>& jobs) {
  std::optional<Request> request = ParseRequest(message);
  if (!request) return;
  if (request->head.kind == Kind::Program) {
    const Answer answer{request->head.number, StartProgram(*request)};
    send(line, &answer, sizeof answer, MSG_NOSIGNAL);
  } else if (request->head.kind == Kind::Job && request->head.job < jobs.size()) {
    std::vector<char*> environment = TextPointers(request->environment);
    if (fork() == 0) {
      close(line);
      BecomeReleased(environment);
      jobs[request->head.job](request->arguments[0]);
      _exit(0);
    }
  }
}

// The launcher's life: it serves the program's requests until the program has gone, reaping
// what it started and all that comes back to it meanwhile, and then leaves all that running.
[[noreturn]] void RunLauncher(int line, const std::vector<ReleasedJob>& jobs) {
  setsid();
  prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
  prctl(PR_SET_NAME, "vqchess-launch", 0, 0, 0);
  // Nothing else the program had open stays open here, nor in what starts here.
  if (line > 3) close_range(3, unsigned(line) - 1, 0);
  close_range(unsigned(line) + 1, ~0U, 0);
  // Ignored, the end of a child reaps it: of what starts here and of all that comes back here.
  signal(SIGCHLD, SIG_IGN);
  for (;;) {
    pollfd wait{line, POLLIN, 0};
    if (poll(&wait, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const ssize_t size = recv(line, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (size > 0) {
      std::string message(std::size_t(size), '\0');
      if (recv(line, message.data(), message.size(), MSG_DONTWAIT) == size) Serve(line, message, jobs);
    } else if (size == 0 || (errno != EAGAIN && errno != EINTR)) {
      break;  // the program has ended
    }
  }
  _exit(0);
}

std::string Message(Kind kind, std::uint32_t number, std::uint32_t job, const std::vector<std::string>& arguments) {
  const RequestHead head{kind, number, job, std::uint32_t(arguments.size())};
  std::string message(reinterpret_cast<const char*>(&head), sizeof head);
  for (const std::string& argument : arguments) message.append(argument).push_back('\0');
  for (char** entry = environ; *entry; ++entry) message.append(*entry).push_back('\0');
  return message;
}

// Sends the message whole or not at all, without waiting; 0 or an error number. The lock is held.
int Send(const Launcher& launcher, const std::string& message) {
  if (launcher.line < 0) return ECHILD;
  if (send(launcher.line, message.data(), message.size(), MSG_DONTWAIT | MSG_NOSIGNAL) >= 0) return 0;
  return errno == EPIPE || errno == ECONNRESET ? ECHILD : errno;
}

// The answer to request number, skipping those that came too late for earlier requests; the
// lock is held.
int AwaitAnswer(const Launcher& launcher, std::uint32_t number) {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return ETIMEDOUT;
    pollfd waiting{launcher.line, POLLIN, 0};
    const int ready = poll(&waiting, 1, int(left.count()));
    if (ready < 0 && errno != EINTR) return errno;
    if (ready <= 0) continue;
    Answer answer;
    const ssize_t n = recv(launcher.line, &answer, sizeof answer, MSG_DONTWAIT);
    if (n == 0) return ECHILD;  // the launcher has gone
    if (n < 0 && errno != EAGAIN && errno != EINTR) return errno;
    if (n == sizeof answer && answer.number == number) return answer.error;
  }
}

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

bool StartReleaseLauncher(std::vector<ReleasedJob> jobs) {
  Launcher& launcher = State();
  std::lock_guard lock(launcher.mutex);
  if (launcher.line >= 0) return true;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
  // A go-between that ends at once, so that the launcher descends from no process of the
  // program: the system, or a reaper above the program, takes it.
  const pid_t between = fork();
  if (between == 0) {
    close(ends[0]);
    const pid_t started = fork();
    if (started == 0) RunLauncher(ends[1], jobs);
    _exit(started < 0 ? 1 : 0);
  }
  close(ends[1]);
  int status = 1;
  if (between > 0)
    while (waitpid(between, &status, 0) < 0 && errno == EINTR) {
    }
  if (between < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    close(ends[0]);
    return false;
  }
  launcher.line = ends[0];
  launcher.jobs = std::move(jobs);
  return true;
}

int LaunchReleased(const std::vector<std::string>& arguments) {
  if (arguments.empty() || std::ranges::any_of(arguments, HasNul)) return EINVAL;
  Launcher& launcher = State();
  std::lock_guard lock(launcher.mutex);
  const std::uint32_t number = ++launcher.requests;
  const int error = Send(launcher, Message(Kind::Program, number, 0, arguments));
  return error != 0 ? error : AwaitAnswer(launcher, number);
}

bool RunReleasedJob(ReleasedJob job, const std::string& argument) {
  if (HasNul(argument)) return false;
  Launcher& launcher = State();
  std::lock_guard lock(launcher.mutex);
  const auto known = std::ranges::find(launcher.jobs, job);
  if (known == launcher.jobs.end()) return false;
  const auto index = std::uint32_t(known - launcher.jobs.begin());
  return Send(launcher, Message(Kind::Job, ++launcher.requests, index, {argument})) == 0;
}
