#include "ucci_engine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "auto_reset_event.h"
#include "fake_engine.h"
#include "group_leaver.h"
#include "no_child_left.h"
#include "process_runs.h"
#include "recording_sink.h"
#include "returns_in_time.h"
#include "switch_and_wait.h"

namespace {

constexpr std::chrono::milliseconds kReadSlice{200};
// For engines that are killed anyway.
constexpr std::chrono::milliseconds kShortQuitWait{20};
// Long enough that no test sees an engine stall by mere slowness.
constexpr std::chrono::milliseconds kNeverStalls = std::chrono::hours(1);

// Reads output until it holds text, the engine has gone or the wait limit passes.
std::string ReadFrom(CUcciEngine& engine, const std::string& text) {
  CAutoResetEvent never;
  EngineBuffer buffer;
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  while (output.find(text) == std::string::npos && engine.IsRunning() && std::chrono::steady_clock::now() < deadline) {
    engine.WaitForOutput(never, kReadSlice);
    output.append(buffer.data(), std::size_t(engine.ReadOutput(buffer)));
  }
  return output;
}

// Sends long lines until the engine refuses one, as it does once the pipe and the queue of
// unread input are full or the engine has ended; false when it takes them all.
bool FillInput(CUcciEngine& engine) {
  const std::string line = "setoption " + std::string(4096, 'x');
  for (int i = 0; i < 256; ++i)
    if (!engine.SendLine(line)) return true;
  return false;
}

class UcciEngineTest : public testing::Test {
 protected:
  std::string ReadUntil(const std::string& text) { return ReadFrom(engine, text); }

  FakeEngineDir dir;
  // An engine that quits is given all the time a loaded machine needs; tests of engines that
  // never quit use their own short wait.
  CUcciEngine engine{{.quitWait = kWaitLimit, .input = {.stall = kNeverStalls}}};
};

TEST_F(UcciEngineTest, WritesTheCommandLinesByteForByte) {
  ASSERT_EQ(engine.Launch(dir.AddEngine("fake")), 0);
  EXPECT_TRUE(engine.Go("FEN moves h2e2 ", "time 300000 increment 3000"));
  EXPECT_TRUE(engine.GoPonder("FEN", "movetime 15000 depth 22"));
  EXPECT_TRUE(engine.PonderHit());
  EXPECT_TRUE(engine.Stop());
  engine.SendLines({"setoption threads 4", "", "setoption hash 256"});
  EXPECT_FALSE(engine.SendLine(""));
  engine.Quit();
  EXPECT_EQ(dir.Received("fake"),
            "ucci\nisready\n"
            "position fen FEN moves h2e2 \ngo time 300000 increment 3000\n"
            "position fen FEN\ngo ponder movetime 15000 depth 22\n"
            "ponderhit\n"
            "stop\nisready\n"
            "setoption threads 4\nsetoption hash 256\n"
            "quit\n");
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(UcciEngineTest, LogsSentLinesInRedAndOutputInBlue) {
  const std::string logPath = dir.Path("engine_log.html");
  std::ofstream(logPath) << "old content";
  ASSERT_TRUE(engine.OpenLog(logPath));
  ASSERT_EQ(engine.Launch(dir.AddEngine("fake")), 0);
  const std::string output = ReadUntil("readyok\n");
  engine.Stop();
  EXPECT_FALSE(engine.SendLine(""));
  engine.Quit();
  engine.CloseLog();

  std::ifstream file(logPath, std::ios::binary);
  std::string log((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(log.find("<font color=red>stop<br/>isready<br/></font>"), std::string::npos) << "stop is one write";
  // Sent and received texts, each in order, with the elements taken apart.
  std::string sent, received;
  for (std::size_t at = 0; at < log.size();) {
    const bool red = log.compare(at, 16, "<font color=red>") == 0;
    ASSERT_TRUE(red || log.compare(at, 17, "<font color=blue>") == 0) << "not an element at " << at;
    const std::size_t start = at + (red ? 16 : 17), end = log.find("</font>", start);
    ASSERT_NE(end, std::string::npos);
    std::string text = log.substr(start, end - start);
    for (std::size_t br; (br = text.find("<br/>")) != std::string::npos;) text.replace(br, 5, 1, '\n');
    (red ? sent : received) += text;
    at = end + 7;
  }
  EXPECT_EQ(sent, "ucci\nisready\nstop\nisready\nquit\n");
  EXPECT_EQ(received, output);
}

TEST_F(UcciEngineTest, ALogThatCannotBeOpenedLeavesNoLog) {
  EXPECT_FALSE(engine.OpenLog(dir.Path("missing/engine_log.html")));
  ASSERT_EQ(engine.Launch(dir.AddEngine("fake")), 0);
  EXPECT_NE(ReadUntil("readyok").find("ucciok"), std::string::npos);
}

TEST_F(UcciEngineTest, ReadsAtMost8191BytesAtATime) {
  TempProgramDir scripts;
  const std::string done = (scripts.Path() / "done").string();
  ASSERT_EQ(engine.Launch(WriteScript(
                scripts, "chatty", "head -c 10000 /dev/zero | tr '\\000' x; : > '" + done + "'; exec cat >/dev/null")),
            0);
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(done); }));

  EngineBuffer buffer;
  EXPECT_EQ(engine.ReadOutput(buffer), 8191);
  EXPECT_EQ(buffer[8190], 'x');
  EXPECT_EQ(buffer[8191], '\0');
  EXPECT_EQ(engine.ReadOutput(buffer), 1809);
  EXPECT_EQ(std::string(buffer.data()), std::string(1809, 'x'));
  EXPECT_EQ(engine.ReadOutput(buffer), 0);
  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), '\0'), std::ptrdiff_t(buffer.size()));
}

TEST_F(UcciEngineTest, FilesThatCannotRunGiveMinus150AndTheRunningEngineStays) {
  std::ofstream(dir.Path("plain")) << "no program\n";
  EXPECT_EQ(engine.Launch(dir.Path("missing")), RC_ENGINE_NOT_STARTED);
  EXPECT_FALSE(engine.IsRunning());

  const std::string first = dir.AddEngine("first");
  ASSERT_EQ(engine.Launch(first), 0);
  for (const std::string& path : {dir.Path("missing"), dir.Path("plain")}) {
    EXPECT_EQ(StartUcciEngine(engine, path), RC_ENGINE_NOT_STARTED) << path;
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_EQ(engine.GetEnginePath(), first);
  }
  EXPECT_EQ(engine.GetGeneration(), 1u);
  EXPECT_TRUE(engine.SendLine("isready"));
  EXPECT_NE(ReadUntil("readyok\nreadyok\n").find("readyok\nreadyok\n"), std::string::npos)
      << "the first engine still answers";
}

TEST_F(UcciEngineTest, SwitchingQuitsTheOldEngineAndRefusesTheRunningOne) {
  const std::string first = dir.AddEngine("first");
  const std::string second = dir.AddEngine("second");
  ASSERT_EQ(SwitchAndWait(engine, first + ".exe"), 0) << "a name with the Windows suffix finds the file";
  EXPECT_EQ(engine.GetEnginePath(), first);
  EXPECT_EQ(StartUcciEngine(engine, dir.Path("FIRST")), RC_ENGINE_ALREADY_RUNNING);
  EXPECT_EQ(StartUcciEngine(engine, first + ".EXE"), RC_ENGINE_ALREADY_RUNNING);
  EXPECT_EQ(engine.GetGeneration(), 1u);

  ASSERT_EQ(SwitchAndWait(engine, second), 0);
  EXPECT_EQ(engine.GetEnginePath(), second);
  EXPECT_EQ(engine.GetGeneration(), 2u);
  EXPECT_EQ(dir.Received("first"), "ucci\nisready\nquit\n");
  engine.Quit();
  EXPECT_EQ(dir.Received("second"), "ucci\nisready\nquit\n");
  EXPECT_TRUE(NoChildLeft());
}

// A switch takes the new engine only once it has answered "ucci" with "ucciok" and then
// "isready" with "readyok", and hands on what it said as its first output. One that ends, never
// answers, answers "isready" first (as an engine of another protocol does), ends right after
// "ucciok" or says too much first is ended, and the engine that ran goes on. The limit counts
// every byte the engine said up to the end of its "readyok" line, however it came in pieces.
TEST_F(UcciEngineTest, ASwitchTakesTheNewEngineOnlyOnceItHasAnsweredBothCommands) {
  struct Case {
    const char* name;
    std::string script;  // the new engine; empty for the fake engine
    std::chrono::milliseconds wait;
    bool taken;
  };
  const std::chrono::milliseconds never{200};  // for the engines that never answer
  // A line of filler that makes what the engine says up to its "readyok" line exactly the limit,
  // or one byte more, in pieces of a few kilobytes.
  const auto saying = [](std::size_t total) {
    const std::string answers = "ucciok\\nreadyok\\n";
    const std::size_t filler = total - std::string("ucciok\nreadyok\n").size() - 1;
    return "for i in $(seq " + std::to_string(filler / 4096) +
           "); do head -c 4096 /dev/zero | tr '\\000' x; done; head -c " + std::to_string(filler % 4096) +
           " /dev/zero | tr '\\000' x; printf '\\n" + answers + "'; exec cat >/dev/null";
  };
  const Case cases[] = {
      {"the fake engine", "", kWaitLimit, true},
      {"answers in two pieces",
       "printf 'id name Pieces\\nucc'; sleep 0.1; printf 'iok\\nread'; sleep 0.1; printf 'yok\\n'; exec cat >/dev/null",
       kWaitLimit, true},
      {"ends its lines with CR LF", "printf 'id name Crlf\\r\\nucciok\\r\\nreadyok\\r\\n'; exec cat >/dev/null",
       kWaitLimit, true},
      {"says exactly the limit", saying(HANDSHAKE_OUTPUT_LIMIT), kWaitLimit, true},
      {"says one byte more", saying(HANDSHAKE_OUTPUT_LIMIT + 1), kWaitLimit, false},
      {"exits at once", "exit 0", kWaitLimit, false},
      {"says something and exits", "echo 'id name Gone'", kWaitLimit, false},
      {"answers ucci and exits", "read -r a; echo ucciok", kWaitLimit, false},
      {"never answers", "exec sleep 1000", never, false},
      {"answers ucci alone", "echo ucciok; exec sleep 1000", never, false},
      {"speaks another protocol", "while read -r line; do [ \"$line\" = isready ] && echo readyok; done", kWaitLimit,
       false},
      {"answers isready first", "read -r a; read -r b; echo readyok; sleep 0.1; echo ucciok; exec cat >/dev/null",
       kWaitLimit, false},
  };
  TempProgramDir scripts;
  const std::string first = dir.AddEngine("first");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An engine the switch refuses is killed at once: some of them never end by themselves.
    CUcciEngine switching(
        {.quitWait = c.taken ? kWaitLimit : kShortQuitWait, .handshakeWait = c.wait, .input = {.stall = kNeverStalls}});
    ASSERT_EQ(switching.Launch(first), 0);
    ASSERT_NE(ReadFrom(switching, "readyok").find("readyok"), std::string::npos);
    const std::size_t heard = dir.Received("first").size();
    const auto firstHears = [&] { return dir.Received("first").substr(heard); };
    const std::string path =
        c.script.empty() ? dir.AddEngine("second", {"--name", "Second"}) : WriteScript(scripts, "second", c.script);
    ASSERT_EQ(StartUcciEngine(switching, path), 0);
    EXPECT_TRUE(switching.Switching());
    EXPECT_EQ(switching.GetEnginePath(), first) << "the engine that runs goes on meanwhile";
    SwitchProgress progress = SwitchProgress::Waiting;
    ASSERT_TRUE(WaitUntil([&] { return (progress = switching.PollSwitch()) != SwitchProgress::Waiting; }));
    EXPECT_EQ(progress, c.taken ? SwitchProgress::Taken : SwitchProgress::Refused);
    EXPECT_FALSE(switching.Switching());
    EXPECT_EQ(switching.PollSwitch(), SwitchProgress::None);
    if (c.taken) {
      EXPECT_EQ(switching.GetEnginePath(), path);
      EXPECT_EQ(switching.GetGeneration(), 2u);
      const std::string said = ReadFrom(switching, "readyok");
      EXPECT_NE(said.find("ucciok"), std::string::npos);
      EXPECT_NE(said.find("readyok"), std::string::npos);
      EXPECT_EQ(firstHears(), "quit\n");
    } else {
      EXPECT_EQ(switching.GetEnginePath(), first);
      EXPECT_EQ(switching.GetGeneration(), 1u);
      EXPECT_TRUE(switching.IsRunning());
      EXPECT_TRUE(switching.SendLine("isready"));
      EXPECT_NE(ReadFrom(switching, "readyok").find("readyok"), std::string::npos) << "the first engine answers";
      EXPECT_EQ(firstHears(), "isready\n");
    }
    switching.Quit();
    EXPECT_TRUE(NoChildLeft()) << "the engine a switch refused has been ended";
  }
}

// The engine a switch started while none was taken yet is ended by a second switch, and by the
// end of the engine object; Quit leaves it to be taken.
TEST_F(UcciEngineTest, OneEngineStartsAtATime) {
  TempProgramDir scripts;
  ASSERT_EQ(engine.Launch(dir.AddEngine("first")), 0);
  ASSERT_EQ(StartUcciEngine(engine, WriteScript(scripts, "silent", "exec sleep 1000")), 0);
  ASSERT_EQ(SwitchAndWait(engine, dir.AddEngine("second")), 0);
  EXPECT_EQ(engine.GetEnginePath(), dir.Path("second"));
  {
    CUcciEngine ending({.input = {.stall = kNeverStalls}});
    ASSERT_EQ(ending.Launch(dir.AddEngine("third")), 0);
    ASSERT_EQ(StartUcciEngine(ending, WriteScript(scripts, "silent", "exec sleep 1000")), 0);
    ending.Quit();
    EXPECT_TRUE(ending.Switching());
  }
  engine.Quit();
  EXPECT_TRUE(NoChildLeft());
}

// Engines that will not go: Quit returns all the same and ends each with what it started.
struct StubbornEngine {
  const char* name;
  bool wrapped;  // started by a script that does not exec
  std::vector<std::string> options;
  bool fillInput;
};

class QuitTest : public UcciEngineTest, public testing::WithParamInterface<StubbornEngine> {};

TEST_P(QuitTest, EndsTheEngineAndWhatItStarted) {
  const StubbornEngine& param = GetParam();
  CUcciEngine stubborn({.quitWait = kShortQuitWait, .input = {.stall = kNeverStalls}});
  const std::string path =
      param.wrapped ? dir.AddWrappedEngine("stubborn", param.options) : dir.AddEngine("stubborn", param.options);
  ASSERT_EQ(stubborn.Launch(path), 0);
  ASSERT_NE(ReadFrom(stubborn, "readyok").find("readyok"), std::string::npos);
  const pid_t pid = dir.EnginePid("stubborn");
  ASSERT_GT(pid, 0);
  if (param.fillInput) {
    EXPECT_TRUE(FillInput(stubborn)) << "writes never block";
  }
  stubborn.Quit();
  EXPECT_FALSE(stubborn.IsRunning());
  EXPECT_TRUE(WaitUntilEnded(pid));
  EXPECT_TRUE(NoChildLeft());
  if (ProcessRuns(pid)) kill(pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Engines, QuitTest,
                         testing::Values(StubbornEngine{"IgnoresQuit", false, {"--ignore-quit"}, false},
                                         StubbornEngine{"WrappedIgnoresQuit", true, {"--ignore-quit"}, false},
                                         StubbornEngine{"StopsReading", false, {"--deaf"}, true},
                                         StubbornEngine{"WrappedStopsReading", true, {"--deaf"}, true}),
                         [](const testing::TestParamInfo<StubbornEngine>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UcciEngineTest, AnEngineThatStopsReadingBlocksNoCallerAndCanBeSwitched) {
  CUcciEngine deafEngine({.quitWait = kShortQuitWait, .input = {.stall = kNeverStalls}});
  ASSERT_EQ(deafEngine.Launch(dir.AddEngine("deaf", {"--deaf"})), 0);
  ASSERT_NE(ReadFrom(deafEngine, "readyok").find("readyok"), std::string::npos);
  ASSERT_TRUE(FillInput(deafEngine)) << "unread input is bounded";
  deafEngine.FlushInput();
  EXPECT_TRUE(deafEngine.IsRunning()) << "within the stall limit it may read yet";
  ASSERT_EQ(SwitchAndWait(deafEngine, dir.AddEngine("second")), 0);
  EXPECT_NE(ReadFrom(deafEngine, "readyok").find("ucciok"), std::string::npos);
  deafEngine.Quit();
  EXPECT_TRUE(NoChildLeft());
}

// The engine's own process ending is its end, even while a child it moved into a session
// of its own still holds its output; that child is ended with it, whether the engine quits
// or dies on its own.
TEST_F(UcciEngineTest, AChildInASessionOfItsOwnEndsWithTheEngine) {
  for (const bool quits : {true, false}) {
    SCOPED_TRACE(quits ? "quit" : "died");
    const std::string childPid = dir.Path("child.pid");
    ASSERT_EQ(
        engine.Launch(dir.AddEngineAfter("leaver", "setsid sleep 600 & echo $! >'" + childPid + "'", {"--die-on-go"})),
        0);
    ASSERT_NE(ReadUntil("readyok").find("readyok"), std::string::npos);
    pid_t child = 0;
    std::ifstream(childPid) >> child;
    ASSERT_GT(child, 0);
    if (quits) {
      engine.Quit();
    } else {
      engine.Go("FEN", "depth 1");
      ReadUntil("never printed");
    }
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_TRUE(WaitUntilEnded(child));
    if (ProcessRuns(child)) kill(child, SIGKILL);
    engine.Quit();
    EXPECT_TRUE(NoChildLeft());
  }
}

// A daemon the engine left, in a session of its own and holding nothing of the engine's,
// ends with the engine too: when it quits, when another engine replaces it, when it dies.
TEST_F(UcciEngineTest, ADaemonTheEngineLeftEndsWithTheEngine) {
  for (const char* end : {"quit", "switch", "died"}) {
    SCOPED_TRACE(end);
    // Not "daemon.pid": the fake engine called "daemon" writes its own number there.
    const std::string daemonPid = dir.Path("left.pid");
    std::filesystem::remove(daemonPid);
    ASSERT_EQ(
        engine.Launch(dir.AddEngineAfter(
            "daemon", "setsid sleep 600 </dev/null >/dev/null 2>&1 & echo $! >'" + daemonPid + "'", {"--die-on-go"})),
        0);
    ASSERT_NE(ReadUntil("readyok").find("readyok"), std::string::npos);
    pid_t daemon = 0;
    std::ifstream(daemonPid) >> daemon;
    ASSERT_GT(daemon, 0);
    if (end == std::string_view("quit")) {
      engine.Quit();
    } else if (end == std::string_view("switch")) {
      ASSERT_EQ(SwitchAndWait(engine, dir.AddEngine("second")), 0);
    } else {
      engine.Go("FEN", "depth 1");
      ReadUntil("never printed");
      // Its output may end before its process does; the engine thread looks again.
      EXPECT_TRUE(WaitUntil([&] { return !engine.IsRunning() && !ProcessRuns(daemon); }));
    }
    EXPECT_TRUE(WaitUntilEnded(daemon));
    if (ProcessRuns(daemon)) kill(daemon, SIGKILL);
    engine.Quit();
    EXPECT_TRUE(NoChildLeft());
  }
}

// An engine that moves to another process group, the program's own or one a helper of its own
// set up, and ignores quit, the end of its input and every signal it can: a switch to another
// engine returns, and so does Quit, and the engine and its helper have ended.
TEST_F(UcciEngineTest, AnEngineThatLeftItsGroupAndIgnoresEverySignalIsSwitchedAwayAndQuit) {
  for (const std::string group : {"parent", "new"}) {
    for (const bool switches : {true, false}) {
      SCOPED_TRACE(group + (switches ? ", switch" : ", quit"));
      CUcciEngine leaving({.quitWait = kShortQuitWait, .input = {.stall = kNeverStalls}});
      TempProgramDir leaverDir;
      const std::string pidFile = (leaverDir.Path() / "leaver.pid").string();
      ASSERT_EQ(leaving.Launch(WriteGroupLeaver(leaverDir, "leaver", group, pidFile)), 0);
      std::vector<pid_t> pids;
      ASSERT_TRUE(WaitUntil([&] { return !(pids = LeaverPidsIn(pidFile)).empty(); }));
      ASSERT_NE(FindProcess(pids[0])->group, pids[0]) << "the engine has left its group";
      int switched = -1;
      EXPECT_TRUE(ReturnsInTime(
          [&] {
            if (switches)
              switched = SwitchAndWait(leaving, dir.AddEngine("second"));
            else
              leaving.Quit();
          },
          [&] { KillAll(pids); }));
      if (switches) {
        EXPECT_EQ(switched, 0);
      }
      for (pid_t pid : pids) EXPECT_TRUE(WaitUntilEnded(pid)) << pid;
      EXPECT_EQ(leaving.IsRunning(), switches);
      leaving.Quit();
      EXPECT_TRUE(NoChildLeft());
      KillAll(pids);
    }
  }
}

TEST_F(UcciEngineTest, AnEngineThatLeavesItsInputUnreadPastTheStallLimitHasEnded) {
  CUcciEngine impatient({.quitWait = kShortQuitWait, .input = {.stall = std::chrono::milliseconds(0)}});
  ASSERT_EQ(impatient.Launch(dir.AddEngine("deaf", {"--deaf"})), 0);
  ASSERT_NE(ReadFrom(impatient, "readyok").find("readyok"), std::string::npos);
  ASSERT_TRUE(FillInput(impatient));
  EXPECT_FALSE(impatient.IsRunning());
  EXPECT_FALSE(impatient.SendLine("isready"));
  EXPECT_EQ(SwitchAndWait(impatient, impatient.GetEnginePath()), 0) << "an ended engine can be started again";
  impatient.Quit();
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(UcciEngineTest, AnEngineThatDiesIsNoticedAndWritesFailQuietly) {
  ASSERT_EQ(engine.Launch(dir.AddEngine("fragile", {"--die-on-go"})), 0);
  ReadUntil("readyok");
  engine.Go("FEN", "movetime 1000 depth 1");
  ReadUntil("never printed");
  EXPECT_FALSE(engine.IsRunning());
  EXPECT_FALSE(engine.SendLine("isready"));
  EXPECT_EQ(SwitchAndWait(engine, engine.GetEnginePath()), 0) << "a dead engine can be started again";
}

TEST_F(UcciEngineTest, SearchCommandsRestartTheThinkClock) {
  ASSERT_EQ(engine.Launch(dir.AddEngine("fake", {"--infinite"})), 0);
  for (auto send :
       {+[](CUcciEngine& e) { e.Go("FEN", "movetime 1 depth 1"); },
        +[](CUcciEngine& e) { e.GoPonder("FEN", "movetime 1 depth 1"); }, +[](CUcciEngine& e) { e.PonderHit(); }}) {
    const auto before = std::chrono::steady_clock::now();
    send(engine);
    const auto started = engine.GetThinkStartTime();
    EXPECT_LE(before, started);
    EXPECT_LE(started, std::chrono::steady_clock::now());
  }
}

}  // namespace
