#include "child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "auto_reset_event.h"
#include "child_subreaper.h"
#include "fifo_watch.h"
#include "group_leaver.h"
#include "no_child_left.h"
#include "outside_process.h"
#include "process_runs.h"
#include "returns_in_time.h"
#include "test_script.h"
#include "wait_limit.h"

namespace {

constexpr std::chrono::milliseconds kShortGrace{50};

// Reads from the child until its output is done or ends.
std::string ReadOutputUntil(CChildProcess& child, const std::function<bool(const std::string&)>& done) {
  CAutoResetEvent never;
  std::string output;
  char buffer[256];
  while (!done(output) && child.OutputHandle() >= 0) {
    if (WaitForEventOrInput(never, child.OutputHandle(), kWaitLimit) != WaitResult::Readable) break;
    output.append(buffer, child.Read(buffer, sizeof buffer));
  }
  return output;
}
std::string ReadOutput(CChildProcess& child, std::size_t size) {
  return ReadOutputUntil(child, [size](const std::string& output) { return output.size() >= size; });
}
std::string ReadLine(CChildProcess& child) {
  return ReadOutputUntil(child, [](const std::string& output) { return output.find('\n') != std::string::npos; });
}

TEST(ChildProcess, RefusesFilesThatCannotRun) {
  TempProgramDir dir;
  const std::string plain = dir.Write("plain", "not a program\n").string();
  for (const std::string& path : {(dir.Path() / "missing").string(), plain, dir.Path().string() + "/"})
    EXPECT_EQ(CChildProcess::Start(path), nullptr) << path;
  EXPECT_TRUE(NoChildLeft());
}

TEST(ChildProcess, TalksThroughPipesAndIsReaped) {
  TempProgramDir dir;
  auto child = CChildProcess::Start(WriteScript(dir, "echo", "read line; echo \"got $line\"; echo oops >&2"));
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->Write("ucci\n"));
  EXPECT_EQ(ReadOutput(*child, 100), "got ucci\noops\n") << "standard error joins the output";
  EXPECT_TRUE(child->IsGone()) << "the end of the output is noticed";
  EXPECT_EQ(child->OutputHandle(), -1);
  child->End(kShortGrace);
  EXPECT_TRUE(NoChildLeft());
}

TEST(ChildProcess, WritingToAClosedInputFailsWithoutASignal) {
  TempProgramDir dir;
  auto child = CChildProcess::Start(WriteScript(dir, "deaf", "exec 0<&-; echo closed; exec sleep 1000"));
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(ReadOutput(*child, 7), "closed\n");
  EXPECT_FALSE(child->Write("ucci\n"));
  EXPECT_TRUE(child->IsGone());
}

TEST(ChildProcess, EndKillsAChildThatStaysOn) {
  TempProgramDir dir;
  auto child = CChildProcess::Start(WriteScript(dir, "stubborn", "trap '' HUP TERM; exec sleep 1000"));
  ASSERT_NE(child, nullptr);
  child->End(kShortGrace);
  EXPECT_TRUE(NoChildLeft());
  child.reset();
  EXPECT_TRUE(NoChildLeft());
}

// A leader that waits for what it started, and one that leaves it behind.
TEST(ChildProcess, EndEndsTheChildsWholeProcessGroup) {
  for (const std::string leader : {"trap '' HUP TERM; wait", "exit 0"}) {
    TempProgramDir dir;
    auto child =
        CChildProcess::Start(WriteScript(dir, "group", "sleep 1000 </dev/null >/dev/null 2>&1 & echo $!; " + leader));
    ASSERT_NE(child, nullptr);
    const pid_t pid = std::atoi(ReadLine(*child).c_str());
    ASSERT_GT(pid, 0) << leader;
    child->End(kShortGrace);
    EXPECT_TRUE(WaitUntilEnded(pid)) << leader;
    EXPECT_TRUE(NoChildLeft());
    if (ProcessRuns(pid)) kill(pid, SIGKILL);
  }
}

// A child that exits while a process of another session keeps its output has gone; ending
// it ends that process too, and what this process inherited of it is reaped.
TEST(ChildProcess, ItsOwnExitIsItsEndWhateverHoldsItsOutput) {
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  auto child = CChildProcess::Start(WriteScript(dir, "leaver", "setsid sleep 600 & echo $!; exit 0"));
  ASSERT_NE(child, nullptr);
  const pid_t left = std::atoi(ReadLine(*child).c_str());
  ASSERT_GT(left, 0);
  EXPECT_TRUE(WaitUntil([&] { return child->IsGone(); }));
  EXPECT_TRUE(ProcessRuns(left)) << "nothing is ended before End";
  child->End(kShortGrace);
  EXPECT_TRUE(WaitUntilEnded(left));
  EXPECT_TRUE(NoChildLeft());
  if (ProcessRuns(left)) kill(left, SIGKILL);
}

// A daemon that the child left in a session of its own, holding nothing of the child's, is
// handed to this process when the child ends, and ended with it; so is one the child left
// while it ran.
TEST(ChildProcess, EndEndsTheDaemonsTheChildLeft) {
  ASSERT_TRUE(BecomeChildSubreaper());
  for (const std::string leaver : {"setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $!; exec sleep 1000",
                                   "(setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $!); exec sleep 1000"}) {
    TempProgramDir dir;
    auto child = CChildProcess::Start(WriteScript(dir, "daemon", leaver));
    ASSERT_NE(child, nullptr);
    const pid_t daemon = std::atoi(ReadLine(*child).c_str());
    ASSERT_GT(daemon, 0) << leaver;
    child->End(kShortGrace);
    EXPECT_TRUE(WaitUntilEnded(daemon)) << leaver;
    EXPECT_TRUE(NoChildLeft());
    if (ProcessRuns(daemon)) kill(daemon, SIGKILL);
  }
}

// A child that moves to another process group, its program's own or one a helper of its own
// set up, and ignores the end of its input and every signal it can: End returns all the same,
// and the child and its helper have ended.
TEST(ChildProcess, EndEndsAChildThatLeftItsGroupAndIgnoresEverySignal) {
  ASSERT_TRUE(BecomeChildSubreaper());
  for (const std::string group : {"parent", "new"}) {
    SCOPED_TRACE(group);
    TempProgramDir dir;
    auto child = CChildProcess::Start(WriteGroupLeaver(dir, "leaver", group));
    ASSERT_NE(child, nullptr);
    const std::vector<pid_t> pids = LeaverPids(ReadLine(*child));
    ASSERT_FALSE(pids.empty());
    ASSERT_NE(FindProcess(pids[0])->group, pids[0]) << "the child has left its group";
    EXPECT_TRUE(ReturnsInTime([&] { child->End(kShortGrace); }, [&] { KillAll(pids); }));
    for (pid_t pid : pids) EXPECT_TRUE(WaitUntilEnded(pid)) << pid;
    EXPECT_TRUE(NoChildLeft());
    KillAll(pids);
  }
}

// The engine hands its output over a Unix socket to a process outside this program, and
// leaves a daemon that keeps its output too but holds nothing else of the engine's (no
// environment, a session of its own, no parent but this process). End ends the daemon, which
// descends from this program, and leaves the outside process and its child alone.
TEST(ChildProcess, EndEndsOnlyTheHoldersOfItsOutputThatDescendFromThisProgram) {
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const std::string socket = (dir.Path() / "keeper").string();
  const std::string keeperPids = (dir.Path() / "keeper.pids").string();
  ASSERT_TRUE(RunOutside({XQ_PIPE_KEEPER, "take", socket, keeperPids}));
  std::vector<pid_t> keeper;
  ASSERT_TRUE(WaitUntil([&] { return (keeper = LeaverPidsIn(keeperPids)).size() == 2; }));
  ASSERT_NE(FindProcess(keeper[0])->parent, getpid());
  auto child = CChildProcess::Start(
      WriteScript(dir, "engine",
                  std::string("'") + XQ_PIPE_KEEPER + "' give '" + socket +
                      "' || exit 1\n(env -i setsid sleep 1000 </dev/null 2>/dev/null & echo $!)\nexec sleep 1000"));
  ASSERT_NE(child, nullptr);
  const pid_t daemon = std::atoi(ReadLine(*child).c_str());
  ASSERT_GT(daemon, 0);
  ASSERT_TRUE(WaitUntil([&] { return FindProcess(daemon) && FindProcess(daemon)->parent == getpid(); }));

  child->End(kShortGrace);
  EXPECT_TRUE(WaitUntilEnded(daemon));
  for (pid_t pid : keeper) EXPECT_TRUE(ProcessRuns(pid)) << pid << " of the outside process";
  child.reset();
  EXPECT_TRUE(NoChildLeft());
  KillAll(keeper);
  KillAll({daemon});
}

// A child of the engine that forks and lets its parent exit every millisecond, and so never
// keeps a process id for long: whether it stays in the engine's process group or leaves it
// each time for a group or a session of its own, nothing of it outlives End.
TEST(ChildProcess, EndEndsAProcessThatKeepsChangingItsNumber) {
  ASSERT_TRUE(BecomeChildSubreaper());
  for (const std::string mode : {"stay", "group", "session"}) {
    SCOPED_TRACE(mode);
    TempProgramDir dir;
    const FifoWatch changer(dir.Path() / "changer");
    auto child = CChildProcess::Start(WriteScript(dir, "engine",
                                                  std::string("'") + XQ_PID_CHANGER + "' " + mode + " 1000 '" +
                                                      changer.Path().string() + "' &\necho $!\nexec sleep 1000"));
    ASSERT_NE(child, nullptr);
    // Once its first process has gone, each of its processes is handed to this one in turn.
    const pid_t first = std::atoi(ReadLine(*child).c_str());
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitUntilEnded(first));

    child->End(kShortGrace);
    EXPECT_TRUE(WaitUntil([&] { return changer.Ended(); }));
    child.reset();
    KillAllNamed(changer.Path().string(), [&] { return changer.Ended(); });
    EXPECT_TRUE(WaitUntil([] {
      ReapOrphans();
      return NoChildLeft();
    }));
  }
}

TEST(ChildProcess, DestructionEndsARunningChild) {
  TempProgramDir dir;
  auto child = CChildProcess::Start(WriteScript(dir, "waiting", "exec sleep 1000"));
  ASSERT_NE(child, nullptr);
  child.reset();
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
