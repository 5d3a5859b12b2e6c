#include "child_process.h"

#include <gtest/gtest.h>

#include "auto_reset_event.h"
#include "no_child_left.h"
#include "test_script.h"

namespace {

// Only reached when the child never answers.
constexpr std::chrono::seconds kWaitLimit{10};
constexpr std::chrono::milliseconds kShortGrace{50};

// Reads from the child until its output holds `size` bytes or ends.
std::string ReadOutput(CChildProcess& child, std::size_t size) {
  CAutoResetEvent never;
  std::string output;
  char buffer[256];
  while (output.size() < size && child.OutputHandle() >= 0) {
    if (WaitForEventOrInput(never, child.OutputHandle(), kWaitLimit) != WaitResult::Readable) break;
    output.append(buffer, child.Read(buffer, sizeof buffer));
  }
  return output;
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

TEST(ChildProcess, DestructionEndsARunningChild) {
  TempProgramDir dir;
  auto child = CChildProcess::Start(WriteScript(dir, "waiting", "exec sleep 1000"));
  ASSERT_NE(child, nullptr);
  child.reset();
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
