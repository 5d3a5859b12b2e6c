#include "program_launch.h"

#include <gtest/gtest.h>

#include "child_subreaper.h"
#include "group_leaver.h"
#include "no_child_left.h"
#include "process_runs.h"
#include "returns_in_time.h"

namespace {

// A program that moves to another process group, this process's own or one a helper of its
// own set up, and ignores every signal it can: StopProgram returns all the same, and the
// program and its helper have ended.
TEST(ProgramLaunch, StopProgramEndsAProgramThatLeftItsGroupAndIgnoresEverySignal) {
  ASSERT_TRUE(BecomeChildSubreaper());
  for (const std::string group : {"parent", "new"}) {
    SCOPED_TRACE(group);
    TempProgramDir dir;
    const std::string pidFile = (dir.Path() / "leaver.pid").string();
    const pid_t program = LaunchProgram(WriteGroupLeaver(dir, "leaver", group, pidFile), dir.Path());
    ASSERT_GT(program, 0);
    std::vector<pid_t> pids;
    ASSERT_TRUE(WaitUntil([&] { return !(pids = LeaverPidsIn(pidFile)).empty(); }));
    ASSERT_EQ(pids[0], program);
    ASSERT_NE(FindProcess(program)->group, program) << "the program has left its group";
    EXPECT_FALSE(ReapProgram(program)) << "it runs";
    EXPECT_TRUE(ReturnsInTime([&] { StopProgram(program, std::chrono::milliseconds(50)); }, [&] { KillAll(pids); }));
    for (pid_t pid : pids) EXPECT_TRUE(WaitUntilEnded(pid)) << pid;
    EXPECT_TRUE(ReapProgram(program)) << "it is no child any more";
    EXPECT_TRUE(NoChildLeft());
    KillAll(pids);
  }
}

}  // namespace
