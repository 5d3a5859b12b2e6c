/*
 * Tests CPipeWriter over a small non-blocking pipe whose read end the fixture drains itself.
 * FillPipe writes until the writer starts holding bytes back, and Drain reads and flushes until
 * both the pipe and the queue are empty. The tests check three things: the queue stays within its
 * byte bound and keeps order, a reader that takes nothing for the stall limit marks the writer
 * broken, and a closed reader breaks it.
 */
#include "pipe_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

constexpr std::chrono::milliseconds kNeverStalls = std::chrono::hours(1);

// A pipe of one page with a writer on one end; the test reads the other without blocking.
class PipeWriterTest : public testing::Test {
 protected:
  void Open(CPipeWriter::Limits limits) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    readEnd = UniqueFd(fds[0]);
    // The return value is not checked; a one-page pipe makes FillPipe reach the queueing state
    // after roughly forty lines of about 100 bytes.
    fcntl(fds[1], F_SETPIPE_SZ, 4096);
    writer.emplace(UniqueFd(fds[1]), limits);
  }

  // Writes numbered lines until the pipe leaves some waiting; returns what was written.
  std::string FillPipe() {
    std::string written;
    // Stops at the first line the writer had to queue rather than pass to the pipe; the 1000 cap
    // bounds the loop.
    for (int i = 0; i < 1000 && writer->Queued() == 0; ++i) {
      const std::string line = "line " + std::to_string(i) + std::string(90, '.') + "\n";
      EXPECT_TRUE(writer->Write(line));
      written += line;
    }
    EXPECT_GT(writer->Queued(), 0u);
    return written;
  }

  // Reads and flushes until nothing waits any more.
  std::string Drain() {
    std::string read;
    char buffer[1024];
    for (int i = 0; i < 100000; ++i) {
      const ssize_t n = ::read(readEnd.Get(), buffer, sizeof buffer);
      if (n > 0) read.append(buffer, std::size_t(n));
      // Ends only when the read found nothing and nothing is queued; otherwise Flush pushes queued
      // bytes into the room the read just freed.
      if (n <= 0 && writer->Queued() == 0) break;
      writer->Flush();
    }
    return read;
  }

  UniqueFd readEnd;
  std::optional<CPipeWriter> writer;
};

TEST_F(PipeWriterTest, KeepsWhatThePipeCannotTakeWithinItsBoundAndSendsItInOrder) {
  constexpr std::size_t kQueueBytes = 1000;
  Open({.queueBytes = kQueueBytes, .stall = kNeverStalls});
  std::string accepted = FillPipe();
  bool refused = false;
  for (int i = 0; i < 100 && !refused; ++i) {
    const std::string line = "kept " + std::to_string(i) + std::string(90, '.') + "\n";
    if (writer->Write(line))
      accepted += line;
    else
      refused = true;
  }
  EXPECT_TRUE(refused) << "the queue is bounded";
  EXPECT_LE(writer->Queued(), kQueueBytes);
  EXPECT_FALSE(writer->IsBroken()) << "a full queue alone is no stall";

  EXPECT_EQ(Drain(), accepted) << "nothing lost, nothing refused in part";
  // With the queue empty again, a single write one byte over the bound is still refused rather
  // than split.
  EXPECT_FALSE(writer->Write(std::string(kQueueBytes + 1, 'x'))) << "more than the queue holds is refused whole";
  EXPECT_TRUE(writer->Write("after\n"));
  EXPECT_EQ(Drain(), "after\n");
}

// A reader that takes none of the waiting bytes for the stall limit has gone.
TEST_F(PipeWriterTest, AReaderThatTakesNothingForTheStallLimitHasGone) {
  struct Row {
    std::chrono::milliseconds stall;
    bool broken;
  };
  // A zero stall limit means the first Flush that moves nothing while bytes wait counts as a gone
  // reader. The one-hour limit never expires within the test.
  for (const Row& row : {Row{std::chrono::milliseconds(0), true}, Row{kNeverStalls, false}}) {
    Open({.stall = row.stall});
    FillPipe();
    writer->Flush();
    EXPECT_EQ(writer->IsBroken(), row.broken) << row.stall.count();
    EXPECT_EQ(writer->Write("x\n"), !row.broken) << row.stall.count();
    if (row.broken) {
      EXPECT_EQ(writer->Queued(), 0u) << "the waiting bytes are dropped";
    }
  }
}

TEST_F(PipeWriterTest, AClosedReaderBreaksThePipeWithoutASignal) {
  Open({.stall = kNeverStalls});
  // With no read end, a write to the pipe would raise SIGPIPE and end the test process. The test
  // continuing shows the writer reports the failure instead.
  readEnd.Close();
  EXPECT_FALSE(writer->Write("ucci\n"));
  EXPECT_TRUE(writer->IsBroken());
}

}  // namespace
