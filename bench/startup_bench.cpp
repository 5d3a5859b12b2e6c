// Start-up as a person sees it: from launching the program to the first paint of its window,
// beside a bare Qt 6 window, in alternated runs on the X display that DISPLAY names, with the
// median of each program's times and of its ratio to the bare window's time of the same round.
//   bench_startup [--runs N] [--warmup N] [--engine FILE] [--timeout SECONDS] [PROGRAM_FOLDER...]
// Every program folder given (the build's by default) is started in each round, so an older
// build's folder beside the new one compares them in one run. Each starts with VQCHESS_HOME
// naming a fresh folder that links the program folder's pictures, sounds and libraries and
// holds only the engine given (the tests' fake engine by default): every run is a first start
// on the default settings, and a slow engine of the machine stays out of the figures. Run it on
// a display of its own (xvfb-run); on a busy machine, with many runs.
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "window_watch.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// What a program folder holds that a run must not share: its settings, layout and saved
// games, and the engines.
const std::set<std::string> kOwnEntries{"engine", "config.xml", "layout.ini", "engine_log.html", "autosave"};
// How long a program has to end once asked, before it is killed.
constexpr auto kEndLimit = std::chrono::seconds(5);

struct Options {
  int runs = 20;
  int warmup = 1;
  fs::path engine = XQ_FAKE_UCCI_ENGINE;
  std::chrono::seconds timeout{30};
  std::vector<fs::path> folders;
};

struct Contender {
  std::string name;
  fs::path executable;
  std::vector<std::string> environment;  // added to the bench's own
  std::vector<double> mapped, painted;
};

// A folder of the bench's own, removed with what it holds when the bench ends, however.
class TempDir {
 public:
  TempDir(const fs::path& under, const char* name) {
    std::string pattern = (under / name).string() + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + under.string());
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Where a desktop keeps the user's runtime folder: in memory.
fs::path RuntimeParent() {
  std::error_code error;
  return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// A program folder of the runs' own, on the given folder's files.
void FillHome(const fs::path& home, const fs::path& folder, const fs::path& engine) {
  if (!fs::is_regular_file(folder / "vqchess")) throw std::runtime_error("no program in " + folder.string());
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (!kOwnEntries.contains(entry.path().filename().string()))
      fs::create_symlink(fs::absolute(entry.path()), home / entry.path().filename());
  fs::create_directories(home / "engine");
  fs::create_directories(home / "autosave");
  fs::create_symlink(fs::absolute(engine), home / "engine" / "vqchess");
}

pid_t Spawn(const Contender& contender) {
  // The contender's variables in place of the bench's own of those names.
  std::vector<std::string> variables = contender.environment;
  const auto named = [&](std::string_view variable) {
    return std::ranges::any_of(contender.environment, [&](const std::string& own) {
      return variable.substr(0, variable.find('=') + 1) == own.substr(0, own.find('=') + 1);
    });
  };
  for (char** variable = environ; *variable; ++variable)
    if (!named(*variable)) variables.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = contender.executable.string();
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
    throw std::runtime_error("cannot start " + program);
  return pid;
}

void End(pid_t pid) {
  ::kill(pid, SIGTERM);
  const auto limit = Clock::now() + kEndLimit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > limit) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Usage() {
  std::fprintf(stderr,
               "usage: bench_startup [--runs N] [--warmup N] [--engine FILE] [--timeout SECONDS] "
               "[PROGRAM_FOLDER...]\n");
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    try {
      if (arg == "--runs" && hasValue)
        options.runs = std::stoi(argv[++i]);
      else if (arg == "--warmup" && hasValue)
        options.warmup = std::stoi(argv[++i]);
      else if (arg == "--engine" && hasValue)
        options.engine = argv[++i];
      else if (arg == "--timeout" && hasValue)
        options.timeout = std::chrono::seconds(std::stoi(argv[++i]));
      else if (arg.starts_with("--"))
        return false;
      else
        options.folders.emplace_back(arg);
    } catch (const std::exception&) {
      return false;
    }
  }
  if (options.folders.empty()) options.folders.emplace_back(XQ_PROGRAM_DIR);
  return options.runs >= 1 && options.runs <= 1000 && options.warmup >= 0 && options.warmup <= 10 &&
         options.timeout.count() >= 1;
}

void Report(const std::vector<Contender>& contenders, const Options& options) {
  std::printf("start-up to the window's first paint, %d alternated rounds after %d warm-up\n", options.runs,
              options.warmup);
  std::printf("%-40s %10s %10s %19s %8s %19s\n", "", "mapped", "painted", "(min - max)", "/ bare", "(min - max)");
  const Contender& bare = contenders.front();
  for (const Contender& c : contenders) {
    const auto [least, most] = std::ranges::minmax(c.painted);
    std::printf("%-40s %8.3f s %8.3f s   (%.3f - %.3f)", c.name.c_str(), Median(c.mapped), Median(c.painted), least,
                most);
    if (&c != &bare) {
      std::vector<double> ratios;
      for (std::size_t i = 0; i < c.painted.size(); ++i) ratios.push_back(c.painted[i] / bare.painted[i]);
      const auto [low, high] = std::ranges::minmax(ratios);
      std::printf(" %8.2f   (%.2f - %.2f)", Median(ratios), low, high);
    }
    std::printf("\n");
  }
}

int Run(const Options& options) {
  WindowWatch watch;
  const TempDir runtime(RuntimeParent(), "vqchess-startup-run");
  std::vector<std::unique_ptr<TempDir>> homes;
  std::vector<Contender> contenders;
  // Each program's own runtime folder: a copy running on the desktop holds its lock elsewhere.
  const std::vector<std::string> common{"XDG_RUNTIME_DIR=" + runtime.Path().string(), "QT_QPA_PLATFORM=xcb"};
  contenders.push_back({"bare Qt 6 window", XQ_BARE_WINDOW, common, {}, {}});
  for (const fs::path& folder : options.folders) {
    homes.push_back(std::make_unique<TempDir>(fs::temp_directory_path(), "vqchess-startup"));
    FillHome(homes.back()->Path(), folder, options.engine);
    std::vector<std::string> environment = common;
    environment.push_back("VQCHESS_HOME=" + homes.back()->Path().string());
    contenders.push_back({folder.string(), folder / "vqchess", environment, {}, {}});
  }
  int failures = 0;
  for (int round = 0; round < options.warmup + options.runs && failures == 0; ++round) {
    // Each one comes first in turn, so that none always follows the same one.
    std::vector<Contender*> order;
    for (Contender& c : contenders) order.push_back(&c);
    std::ranges::rotate(order, order.begin() + round % static_cast<int>(order.size()));
    for (Contender* c : order) {
      watch.Reset();
      const auto start = Clock::now();
      const pid_t pid = Spawn(*c);
      const auto times = watch.Wait(pid, start + options.timeout);
      End(pid);
      if (!times) {
        std::fprintf(stderr, "%s: no window painted\n", c->name.c_str());
        ++failures;
        break;
      }
      if (round < options.warmup) continue;
      c->mapped.push_back(Seconds(times->mapped - start));
      c->painted.push_back(Seconds(times->painted - start));
    }
  }
  if (failures) return 1;
  Report(contenders, options);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_startup: %s\n", error.what());
    return 1;
  }
}
