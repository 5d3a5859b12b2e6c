/*
 * Checks CBlockingMessageSink, which hands each message to a poster as a task and blocks the
 * sender until the window thread has run that task and the handler has seen the message. The
 * fixture posts to a WindowQueue and records every handled message, so each test drives the window
 * thread by hand through RunOne. Close, or a stop request on a cancellable send, releases a
 * waiting sender. The task that sender left queued still runs but reaches no handler. A handler
 * that is already running finishes before its sender is released.
 */
#include "blocking_message_sink.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "window_queue.h"

namespace {

struct Handled {
  unsigned message;
  std::uintptr_t wParam;
  std::string text;
};

class BlockingMessageSinkTest : public testing::Test {
 protected:
  WindowQueue window;
  std::vector<Handled> handled;
  // The handler runs inside window.RunOne, on whichever thread calls it, which in these tests is
  // the test thread.
  CBlockingMessageSink sink{[this](std::function<void()> task) { window.Post(std::move(task)); },
                            [this](const ThreadMessage& message) {
                              handled.push_back({message.id, message.wParam, message.text});
                            }};
};

TEST_F(BlockingMessageSinkTest, SenderWaitsUntilTheWindowThreadHandledTheMessage) {
  auto sent = std::async(std::launch::async, [&] { sink.SendMessage({WM_ENGINE_BESTMOVE, 42, 0, "e2e4"}); });
  // The sender's future can only become ready after RunOne has run the posted task and the handler
  // has seen the message.
  ASSERT_TRUE(window.RunOne());
  ASSERT_EQ(sent.wait_for(kWaitLimit), std::future_status::ready);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].message, WM_ENGINE_BESTMOVE);
  EXPECT_EQ(handled[0].wParam, 42u);
  EXPECT_EQ(handled[0].text, "e2e4") << "the text travels with the message";
}

TEST_F(BlockingMessageSinkTest, CloseReleasesAWaitingSenderAndNothingIsHandledAfterIt) {
  auto sent = std::async(std::launch::async, [&] { sink.SendMessage({WM_ENGINE_INFO, 0, 0, {}}); });
  // WaitPosted makes sure the sender has already queued its task, so Close releases a sender that
  // is really waiting.
  ASSERT_TRUE(window.WaitPosted());
  sink.Close();
  ASSERT_EQ(sent.wait_for(kWaitLimit), std::future_status::ready) << "a window that never answers holds nobody";
  // The queued task still runs, but the closed sink passes nothing to the handler; a send after
  // Close returns with no RunOne after it and adds nothing.
  ASSERT_TRUE(window.RunOne());
  sink.SendMessage({WM_CONN_NOTIFY, 1, 0, {}});
  EXPECT_TRUE(handled.empty());
}

TEST_F(BlockingMessageSinkTest, ACancelledSenderReturnsAndItsQueuedMessageIsNeverHandled) {
  std::stop_source stop;
  auto sent = std::async(std::launch::async, [&] {
    sink.SendMessageCancellable(stop.get_token(), {WM_CONN_NOTIFY, 1, 0, {}});
  });
  ASSERT_TRUE(window.WaitPosted());
  stop.request_stop();
  ASSERT_EQ(sent.wait_for(kWaitLimit), std::future_status::ready);
  ASSERT_TRUE(window.RunOne());
  EXPECT_TRUE(handled.empty());

  // Stop is already requested, so this send returns without blocking; the send after it still gets
  // through, which shows that only the cancelling sender gave up.
  sink.SendMessageCancellable(stop.get_token(), {WM_CONN_NOTIFY, 1, 0, {}});
  auto other = std::async(std::launch::async, [&] { sink.SendMessage({WM_CONN_NOTIFY, 0, 0, {}}); });
  ASSERT_TRUE(window.RunOne()) << "only that sender gave up, the sink stays open";
  ASSERT_EQ(other.wait_for(kWaitLimit), std::future_status::ready);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].wParam, 0u);
}

// The two ways a sender stops waiting for the window: the sink closes, or the sender cancels.
struct GiveUp {
  const char* name;
  void (*act)(CBlockingMessageSink& sink, std::stop_source& stop);
};

// Lets gtest print the parameter by its name.
void PrintTo(const GiveUp& g, std::ostream* os) { *os << g.name; }

class GiveUpDuringAHandler : public BlockingMessageSinkTest, public testing::WithParamInterface<GiveUp> {};

TEST_P(GiveUpDuringAHandler, LetsTheHandlerFinishFirst) {
  std::promise<void> inHandler, mayFinish;
  std::stop_source stop;
  CBlockingMessageSink slowSink([this](std::function<void()> task) { window.Post(std::move(task)); },
                                [&](const ThreadMessage&) {
                                  inHandler.set_value();
                                  mayFinish.get_future().wait();
                                });
  auto sent = std::async(std::launch::async, [&] {
    slowSink.SendMessageCancellable(stop.get_token(), {WM_ENGINE_INFO, 0, 0, {}});
  });
  // The window runs on its own thread so the handler can block while the test closes the sink or
  // cancels.
  std::thread windowThread([&] { window.RunOne(); });
  inHandler.get_future().wait();
  GetParam().act(slowSink, stop);
  EXPECT_EQ(sent.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout)
      << "the sender still waits for the running handler";
  mayFinish.set_value();
  windowThread.join();
  EXPECT_EQ(sent.wait_for(kWaitLimit), std::future_status::ready);
}

// Runs the test once with Close and once with a stop request, and names each run after
// GiveUp::name.
INSTANTIATE_TEST_SUITE_P(Both, GiveUpDuringAHandler,
                         testing::Values(GiveUp{"Close", [](CBlockingMessageSink& s, std::stop_source&) { s.Close(); }},
                                         GiveUp{"Cancel", [](CBlockingMessageSink&,
                                                             std::stop_source& stop) { stop.request_stop(); }}),
                         [](const testing::TestParamInfo<GiveUp>& info) { return std::string(info.param.name); });

}  // namespace
