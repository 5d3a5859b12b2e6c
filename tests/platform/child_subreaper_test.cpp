#include "child_subreaper.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <vector>

#include "child_process.h"
#include "fifo_watch.h"
#include "no_child_left.h"
#include "process_runs.h"
#include "process_table.h"
#include "program_launch.h"
#include "test_script.h"
#include "wait_limit.h"

namespace {

// The state /proc gives the process, 0 once it has gone.
char StateOf(pid_t pid) {
  const std::optional<ProcessEntry> process = FindProcess(pid);
  return process ? process->state : 0;
}

bool WaitForState(pid_t pid, char state) {
  return WaitUntil([=] { return StateOf(pid) == state; });
}

// A program that ends at once, leaving a child that ends soon after: the child is handed to
// this process and reaped by ReapOrphans, while the program waits for its owner.
TEST(ChildSubreaper, OrphansAreReapedAndOwnChildrenLeftToTheirOwners) {
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const std::string orphanPid = (dir.Path() / "orphan.pid").string();
  const pid_t program =
      LaunchProgram(WriteScript(dir, "parent", "sleep 0.2 & echo $! >'" + orphanPid + "'; exit 0"), dir.Path());
  ASSERT_GT(program, 0);
  ASSERT_TRUE(WaitForState(program, 'Z'));
  pid_t orphan = 0;
  std::ifstream(orphanPid) >> orphan;
  ASSERT_GT(orphan, 0);
  // The reaper that runs every so often may have taken it already.
  ASSERT_TRUE(WaitUntil([=] { return StateOf(orphan) == 'Z' || StateOf(orphan) == 0; }))
      << "the orphan has ended and is this process's to reap";

  ReapOrphans();
  EXPECT_EQ(StateOf(orphan), 0);
  EXPECT_EQ(StateOf(program), 'Z') << "the launched program waits for ReapProgram";
  EXPECT_TRUE(ReapProgram(program));
  EXPECT_TRUE(NoChildLeft());
}

// The children of this process that have ended and wait to be reaped, other than `except`.
std::vector<pid_t> EndedChildren(pid_t except) {
  std::vector<pid_t> ended;
  for (const ProcessEntry& entry : ListProcesses())
    if (entry.parent == getpid() && entry.state == 'Z' && entry.pid != except) ended.push_back(entry.pid);
  return ended;
}

// A program that keeps leaving short-lived children behind: they are reaped as they end,
// without anyone asking, while the program itself waits for its owner with its exit status.
TEST(ChildSubreaper, OrphansAreReapedAsTheyEndAndOwnersKeepTheirChildsStatus) {
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const pid_t program = LaunchProgram(
      WriteScript(dir, "orphaner", "for i in $(seq 100); do (sleep 0.01 &); done; sleep 0.3; exit 7"), dir.Path());
  ASSERT_GT(program, 0);
  ASSERT_TRUE(WaitForState(program, 'Z'));
  EXPECT_TRUE(WaitUntil([&] { return EndedChildren(program).empty(); })) << EndedChildren(program).size() << " left";
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, WNOHANG), program) << "the owner's child was taken";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
  ForgetOwnChild(program);
  EXPECT_TRUE(NoChildLeft());
}

// At the program's end, whatever it inherited is ended with all it started, however it left:
// in a session of its own, with children of its own, or by a double fork. Its owner here reaps
// it itself, and so ends none of it.
TEST(ChildSubreaper, EndOrphansEndsEveryInheritedProcessAndWhatItStarted) {
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const std::string pids = (dir.Path() / "pids").string();
  const std::string quiet = " </dev/null >/dev/null 2>&1";
  const pid_t program = LaunchProgram(
      WriteScript(dir, "leaver",
                  "setsid sleep 1000" + quiet + " & echo $! >>'" + pids + "'\n" +
                      "setsid sh -c 'sleep 1000 & echo $! >>\"" + pids + "\"; wait'" + quiet + " & echo $! >>'" + pids +
                      "'\n" + "(setsid sleep 1000" + quiet + " & echo $! >>'" + pids + "')\n" + "exit 0"),
      dir.Path());
  ASSERT_GT(program, 0);
  ASSERT_TRUE(WaitForState(program, 'Z'));
  ASSERT_EQ(waitpid(program, nullptr, 0), program);
  ForgetOwnChild(program);
  std::vector<pid_t> left;
  ASSERT_TRUE(WaitUntil([&] {
    left.clear();
    std::ifstream list(pids);
    for (pid_t pid = 0; list >> pid;) left.push_back(pid);
    return left.size() == 4;
  }));
  // An own child, which its owner ends, is not inherited.
  const pid_t own = LaunchProgram(WriteScript(dir, "own", "exec sleep 1000"), dir.Path());
  ASSERT_GT(own, 0);
  for (pid_t pid : left) EXPECT_TRUE(ProcessRuns(pid)) << pid;

  EndOrphans();
  for (pid_t pid : left) EXPECT_TRUE(WaitUntilEnded(pid)) << pid;
  EXPECT_TRUE(ProcessRuns(own));
  StopProgram(own, std::chrono::milliseconds(0));
  EXPECT_TRUE(NoChildLeft());
  for (pid_t pid : left)
    if (ProcessRuns(pid)) kill(pid, SIGKILL);
}

// What an own child left before its owner reaped it: a process that forks and lets its parent
// exit every millisecond, staying in the group it started in or leaving it each time for a
// group or a session of its own. Nothing of it outlives the program's end.
TEST(ChildSubreaper, EndOrphansEndsAProcessThatKeepsChangingItsNumber) {
  ASSERT_TRUE(BecomeChildSubreaper());
  for (const std::string mode : {"stay", "group", "session"}) {
    SCOPED_TRACE(mode);
    TempProgramDir dir;
    const FifoWatch changer(dir.Path() / "changer");
    const std::string firstPid = (dir.Path() / "first.pid").string();
    const pid_t program =
        LaunchProgram(WriteScript(dir, "leaver",
                                  std::string("'") + XQ_PID_CHANGER + "' " + mode + " 1000 '" +
                                      changer.Path().string() + "' &\necho $! >'" + firstPid + "'\nexit 0"),
                      dir.Path());
    ASSERT_GT(program, 0);
    ASSERT_TRUE(WaitForState(program, 'Z'));
    ASSERT_EQ(waitpid(program, nullptr, 0), program);
    ForgetOwnChild(program);
    const std::vector<pid_t> first = PidsIn(firstPid);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(WaitUntilEnded(first[0]));

    EndOrphans();
    EXPECT_TRUE(WaitUntil([&] { return changer.Ended(); }));
    KillAllNamed(changer.Path().string(), [&] { return changer.Ended(); });
    EXPECT_TRUE(WaitUntil([] {
      ReapOrphans();
      return NoChildLeft();
    }));
  }
}

// Shell lines that leave two daemons and write their process ids to file: one in a session of
// its own, and one a short-lived child started (a double fork).
std::string LeaveDaemons(const std::string& file) {
  const std::string quiet = " </dev/null >/dev/null 2>&1";
  return "setsid sleep 1000" + quiet + " & echo $! >>'" + file + "'\n" + "(setsid sleep 1000" + quiet +
         " & echo $! >>'" + file + "')\n";
}

// Two own children, a child process as an engine is and a launched program as the connector
// is, each leave daemons and then stay on or end by themselves. The end of either ends what it
// left and nothing the other left; a daemon that dropped its environment, and with it all
// that tells whose it is, is left to the program's end.
TEST(ChildSubreaper, AChildsEndEndsWhatItLeftAndNothingAnotherLeft) {
  ASSERT_TRUE(BecomeChildSubreaper());
  for (const bool ownersStay : {true, false}) {
    for (const bool engineFirst : {true, false}) {
      SCOPED_TRACE(std::string(ownersStay ? "owners stay" : "owners end") +
                   (engineFirst ? ", engine first" : ", program first"));
      TempProgramDir dir;
      const std::string enginePids = (dir.Path() / "engine.pids").string();
      const std::string programPids = (dir.Path() / "program.pids").string();
      const std::string barePid = (dir.Path() / "bare.pid").string();
      const std::string last = ownersStay ? "exec sleep 1000" : "exit 0";
      auto engine = CChildProcess::Start(WriteScript(dir, "engine", LeaveDaemons(enginePids) + last));
      ASSERT_NE(engine, nullptr);
      const pid_t program = LaunchProgram(
          WriteScript(dir, "program",
                      LeaveDaemons(programPids) + "(env -i setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $! >'" +
                          barePid + "')\n" + last),
          dir.Path());
      ASSERT_GT(program, 0);
      ASSERT_TRUE(WaitUntil([&] {
        return PidsIn(enginePids).size() == 2 && PidsIn(programPids).size() == 2 && PidsIn(barePid).size() == 1;
      }));
      const pid_t bare = PidsIn(barePid)[0];
      // Its own group once it has dropped its environment and left its session.
      ASSERT_TRUE(WaitUntil([&] { return FindProcess(bare) && FindProcess(bare)->group == bare; }));
      if (!ownersStay) {
        ASSERT_TRUE(WaitUntil([&] { return engine->HasExited() && StateOf(program) == 'Z'; }));
      }
      const std::vector<pid_t> left[] = {PidsIn(enginePids), PidsIn(programPids)};
      const std::function<void()> ends[] = {[&] { engine->End(std::chrono::milliseconds(0)); },
                                            [&] {
                                              if (ownersStay)
                                                StopProgram(program, std::chrono::milliseconds(0));
                                              else
                                                EXPECT_TRUE(ReapProgram(program));
                                            }};
      const int first = engineFirst ? 0 : 1;
      const int second = 1 - first;

      ends[first]();
      for (pid_t pid : left[first]) EXPECT_TRUE(WaitUntilEnded(pid)) << pid << " of the owner that ended";
      for (pid_t pid : left[second]) EXPECT_TRUE(ProcessRuns(pid)) << pid << " of the owner that runs";
      ends[second]();
      for (pid_t pid : left[second]) EXPECT_TRUE(WaitUntilEnded(pid)) << pid;
      EXPECT_TRUE(ProcessRuns(bare));
      EndOrphans();
      EXPECT_TRUE(WaitUntilEnded(bare));
      engine.reset();
      EXPECT_TRUE(NoChildLeft());
      for (const auto& pids : left)
        for (pid_t pid : pids)
          if (ProcessRuns(pid)) kill(pid, SIGKILL);
      if (ProcessRuns(bare)) kill(bare, SIGKILL);
    }
  }
}

}  // namespace
