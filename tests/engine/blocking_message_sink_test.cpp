/*
 * Tests CBlockingMessageSink, whose SendMessage posts a task through the poster it was given and
 * blocks until the window thread has run the handler, or until Close releases it. WindowQueue
 * plays the window thread: posted tasks wait until a test calls RunOne, so each test decides when
 * a message is handled. The tests cover the blocking send, Close freeing a waiting sender with
 * nothing handled after it, and Close during a running handler waiting for that handler to finish.
 */
#include "blocking_message_sink.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Only reached when a wait never ends.
constexpr std::chrono::seconds kWaitLimit{10};

// The window thread: runs posted tasks when told to, so a test controls when messages are
// handled.
class WindowQueue {
 public:
  void Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    changed_.notify_all();
  }
  // The predicate guards against spurious wakeups; the result is false only when nothing was
  // posted within kWaitLimit.
  bool WaitPosted() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return !tasks_.empty(); });
  }
  // Waits for a posted task and runs it; false when none came.
  bool RunOne() {
    // With one thread calling RunOne, the task WaitPosted saw is still at the front once the lock
    // is taken again.
    if (!WaitPosted()) return false;
    std::unique_lock lock(mutex_);
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    // The lock is released before the task runs, so a task that posts again does not block on
    // mutex_.
    lock.unlock();
    task();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
};

struct Handled {
  unsigned message;
  std::uintptr_t wParam;
};

class BlockingMessageSinkTest : public testing::Test {
 protected:
  WindowQueue window;
  std::vector<Handled> handled;
  // The sink posts into window and records each handled message in handled.
  CBlockingMessageSink sink{[this](std::function<void()> task) { window.Post(std::move(task)); },
                            [this](unsigned message, std::uintptr_t wParam, std::intptr_t) {
                              handled.push_back({message, wParam});
                            }};
};

TEST_F(BlockingMessageSinkTest, SenderWaitsUntilTheWindowThreadHandledTheMessage) {
  // The send runs on its own thread so that the test thread can act as the window thread.
  auto sent = std::async(std::launch::async, [&] { sink.SendMessage(WM_ENGINE_BESTMOVE, 42); });
  ASSERT_TRUE(window.RunOne());
  // The sender returns only after RunOne has run the handler.
  ASSERT_EQ(sent.wait_for(kWaitLimit), std::future_status::ready);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].message, WM_ENGINE_BESTMOVE);
  EXPECT_EQ(handled[0].wParam, 42u);
}

TEST_F(BlockingMessageSinkTest, CloseReleasesAWaitingSenderAndNothingIsHandledAfterIt) {
  auto sent = std::async(std::launch::async, [&] { sink.SendMessage(WM_ENGINE_INFO); });
  ASSERT_TRUE(window.WaitPosted());
  // The task is posted but not yet run when Close comes.
  sink.Close();
  ASSERT_EQ(sent.wait_for(kWaitLimit), std::future_status::ready) << "a window that never answers holds nobody";
  // The posted task still runs, but the handler must not be called once the sink is closed.
  ASSERT_TRUE(window.RunOne());
  // No RunOne follows, so this send must return at once or the test would hang.
  sink.SendMessage(WM_CONN_NOTIFY, 1);
  EXPECT_TRUE(handled.empty());
}

TEST_F(BlockingMessageSinkTest, CloseDuringAHandlerLetsItFinishFirst) {
  std::promise<void> inHandler, mayFinish;
  CBlockingMessageSink slowSink([this](std::function<void()> task) { window.Post(std::move(task)); },
                                [&](unsigned, std::uintptr_t, std::intptr_t) {
                                  inHandler.set_value();
                                  // The handler holds the window thread until the test lets it go.
                                  mayFinish.get_future().wait();
                                });
  auto sent = std::async(std::launch::async, [&] { slowSink.SendMessage(WM_ENGINE_INFO); });
  std::thread windowThread([&] { window.RunOne(); });
  inHandler.get_future().wait();
  slowSink.Close();
  // A zero wait only polls: the sender must still be blocked.
  EXPECT_EQ(sent.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout)
      << "the sender still waits for the running handler";
  mayFinish.set_value();
  windowThread.join();
  EXPECT_EQ(sent.wait_for(kWaitLimit), std::future_status::ready);
}

}  // namespace
