/*
 * Checks CAutoResetEvent and WaitForEventOrInput: a Set stays latched until one Wait takes it,
 * Reset drops it, a Set on one thread wakes a Wait on another, and WaitForEventOrInput waits on
 * the event and a file descriptor together and reports which one was ready.
 */
#include "auto_reset_event.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "unique_fd.h"
#include "wait_limit.h"

namespace {

// A zero timeout turns each Wait into a poll of the current state that never blocks.
constexpr std::chrono::milliseconds kNoWait{0};

TEST(AutoResetEvent, WakesOneWaitAndResetsItself) {
  CAutoResetEvent event;
  EXPECT_FALSE(event.Wait(kNoWait));
  event.Set();
  event.Set();
  EXPECT_TRUE(event.Wait(kNoWait));
  EXPECT_FALSE(event.Wait(kNoWait)) << "two sets before a wait wake it once";
  event.Set();
  event.Reset();
  EXPECT_FALSE(event.Wait(kNoWait));
}

TEST(AutoResetEvent, WakesAThreadThatWaits) {
  CAutoResetEvent event;
  bool woken = false;
  std::thread waiter([&] { woken = event.Wait(kWaitLimit); });
  event.Set();
  waiter.join();
  EXPECT_TRUE(woken);
}

struct Pipe {
  Pipe() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    readEnd = UniqueFd(fds[0]);
    writeEnd = UniqueFd(fds[1]);
  }
  UniqueFd readEnd, writeEnd;
};

TEST(AutoResetEvent, WaitsForEventOrInput) {
  CAutoResetEvent event;
  Pipe pipe;
  EXPECT_EQ(WaitForEventOrInput(event, pipe.readEnd.Get(), kNoWait), WaitResult::TimedOut);
  ASSERT_EQ(write(pipe.writeEnd.Get(), "x", 1), 1);
  EXPECT_EQ(WaitForEventOrInput(event, pipe.readEnd.Get(), kNoWait), WaitResult::Readable);
  event.Set();
  // Both the event and the pipe are ready here, since the byte written earlier is still unread,
  // and the event is the one reported.
  EXPECT_EQ(WaitForEventOrInput(event, pipe.readEnd.Get(), kNoWait), WaitResult::Signalled) << "the event wins";
  // Timing out here also shows that the Signalled result above took the Set, as an auto-reset
  // event should.
  EXPECT_EQ(WaitForEventOrInput(event, -1, kNoWait), WaitResult::TimedOut) << "a negative handle is left out";
  pipe.writeEnd.Close();
  char c;
  // With the only byte read, the pipe holds no data, so it can be readable only through the end of
  // file left by the closed writer; kWaitLimit keeps this from hanging if that is missed.
  ASSERT_EQ(read(pipe.readEnd.Get(), &c, 1), 1);
  EXPECT_EQ(WaitForEventOrInput(event, pipe.readEnd.Get(), kWaitLimit), WaitResult::Readable)
      << "a closed writer counts as input";
}

}  // namespace
