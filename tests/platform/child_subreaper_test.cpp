#include "child_subreaper.h"

#include <gtest/gtest.h>

#include <fstream>

#include "no_child_left.h"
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
  ASSERT_TRUE(WaitForState(orphan, 'Z')) << "the orphan has ended and is this process's to reap";

  ReapOrphans();
  EXPECT_EQ(StateOf(orphan), 0);
  EXPECT_EQ(StateOf(program), 'Z') << "the launched program waits for ReapProgram";
  EXPECT_TRUE(ReapProgram(program));
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
