// A UCCI engine for the tests, scripted by its arguments. It logs every byte it receives and
// answers searches the way the options say:
//   --log FILE         append the received bytes to FILE
//   --move M[,M...]    best moves of the searches in turn, the last one repeated (h2e2)
//   --ponder P         expected reply (h9g7), "-" for none
//   --answer TEXT      answer searches with TEXT instead of "bestmove ..."
//   --delay MS         think that long before answering a go
//   --infinite         think until "stop" (a go ponder always waits for ponderhit or stop)
//   --split            write the answer in two pieces with a pause between
//   --readyok-first    after "stop", answer the following "isready" before the search
//   --die-on-go        print one info line and die when a search starts
//   --flood BYTES      print that many bytes of info lines before each answer
//   --ignore-quit      stay on after "quit" and the end of input, until killed
//   --stamp            print "info string stamp NS" (steady clock) just before the answer
//   --deaf             stop reading input after the first "readyok", and stay on until killed
//   --close-output     close the output when a search starts, and go on reading input
//   --pid FILE         write the process id to FILE at start
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string log;
  std::string move = "h2e2";
  std::string ponder = "h9g7";
  std::string answer;
  int delayMs = 0;
  bool infinite = false;
  bool split = false;
  bool readyokFirst = false;
  bool dieOnGo = false;
  long flood = 0;
  bool ignoreQuit = false;
  bool stamp = false;
  bool deaf = false;
  bool closeOutput = false;
  std::string pidFile;
};

bool outputClosed = false;

void Write(std::string_view text) {
  while (!outputClosed && !text.empty()) {
    ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n <= 0) std::exit(1);
    text.remove_prefix(std::size_t(n));
  }
}

class FakeEngine {
 public:
  explicit FakeEngine(Options options) : options_(std::move(options)) {}

  int Run() {
    std::string pending;
    char buffer[4096];
    for (;;) {
      pollfd input{STDIN_FILENO, POLLIN, 0};
      int timeout = -1;
      if (searching_ && deadline_) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - Clock::now()).count();
        timeout = int(std::max<long long>(left, 0));
      }
      if (inputOpen_ && poll(&input, 1, timeout) > 0) {
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
          inputOpen_ = false;
        } else {
          Log(std::string_view(buffer, std::size_t(n)));
          pending.append(buffer, std::size_t(n));
          for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!Handle(line)) return 0;
          }
        }
      }
      if (searching_ && deadline_ && Clock::now() >= *deadline_) Answer();
      if (!inputOpen_) {
        if (!options_.ignoreQuit) return 0;
        pause();
      }
    }
  }

 private:
  bool Handle(const std::string& line) {
    std::string_view command(line);
    if (command == "ucci") {
      Write("id name Fake Engine\noption usemillisec type check default false\nucciok\n");
    } else if (command == "isready") {
      Write("readyok\n");
      while (options_.deaf) pause();
      if (answerAfterReady_) {
        answerAfterReady_ = false;
        Answer();
      }
    } else if (command.starts_with("go")) {
      StartSearch(command.find("ponder") != std::string_view::npos);
    } else if (command == "ponderhit" && searching_) {
      deadline_ = Clock::now() + std::chrono::milliseconds(options_.delayMs);
    } else if (command == "stop" && searching_) {
      if (options_.readyokFirst)
        answerAfterReady_ = true;
      else
        Answer();
    } else if (command == "quit" && !options_.ignoreQuit) {
      return false;
    }
    return true;
  }

  void StartSearch(bool ponder) {
    Write("info depth 1 score 10 pv h2e2\n");
    if (options_.dieOnGo) std::raise(SIGKILL);
    if (options_.closeOutput) {
      close(STDOUT_FILENO);
      close(STDERR_FILENO);
      outputClosed = true;
      return;
    }
    searching_ = true;
    deadline_.reset();
    if (!ponder && !options_.infinite) deadline_ = Clock::now() + std::chrono::milliseconds(options_.delayMs);
  }

  void Answer() {
    searching_ = false;
    deadline_.reset();
    for (long written = 0; written < options_.flood;) {
      std::string info = "info depth 9 score 1 nodes " + std::to_string(written) + " time 1 pv h2e2 h9g7 b0c2\n";
      Write(info);
      written += long(info.size());
    }
    std::string answer = options_.answer;
    if (answer.empty()) {
      answer = "bestmove " + NextMove();
      if (options_.ponder != "-") answer += " ponder " + options_.ponder;
    }
    answer += '\n';
    if (options_.stamp) {
      auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
      answer = "info string stamp " + std::to_string(ns) + "\n" + answer;
    }
    if (options_.split) {
      const std::size_t half = answer.size() - answer.size() / 2;
      Write(answer.substr(0, half));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Write(answer.substr(half));
    } else {
      Write(answer);
    }
  }

  std::string NextMove() {
    std::string_view moves = options_.move;
    for (int i = 0; i < answers_ && moves.find(',') != std::string_view::npos; ++i)
      moves.remove_prefix(moves.find(',') + 1);
    ++answers_;
    return std::string(moves.substr(0, moves.find(',')));
  }

  void Log(std::string_view bytes) {
    if (options_.log.empty()) return;
    std::ofstream(options_.log, std::ios::app | std::ios::binary) << bytes;
  }

  Options options_;
  bool inputOpen_ = true;
  bool searching_ = false;
  bool answerAfterReady_ = false;
  int answers_ = 0;
  std::optional<Clock::time_point> deadline_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (arg == "--log")
      options.log = value();
    else if (arg == "--move")
      options.move = value();
    else if (arg == "--ponder")
      options.ponder = value();
    else if (arg == "--answer")
      options.answer = value();
    else if (arg == "--delay")
      options.delayMs = std::atoi(value().c_str());
    else if (arg == "--infinite")
      options.infinite = true;
    else if (arg == "--split")
      options.split = true;
    else if (arg == "--readyok-first")
      options.readyokFirst = true;
    else if (arg == "--die-on-go")
      options.dieOnGo = true;
    else if (arg == "--flood")
      options.flood = std::atol(value().c_str());
    else if (arg == "--ignore-quit")
      options.ignoreQuit = true;
    else if (arg == "--stamp")
      options.stamp = true;
    else if (arg == "--deaf")
      options.deaf = true;
    else if (arg == "--close-output")
      options.closeOutput = true;
    else if (arg == "--pid")
      options.pidFile = value();
  }
  if (!options.pidFile.empty()) std::ofstream(options.pidFile) << getpid() << '\n';
  return FakeEngine(std::move(options)).Run();
}
