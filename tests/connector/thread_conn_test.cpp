/*
 * Runs CThreadConn against a LoopbackPeer on a local port and checks what reaches the frame
 * through a RecordingSink. The thread tries the first port and then the second. It hands each
 * framed message to the frame as a WM_CONN_NOTIFY with the Received notice and its text. It ends
 * with one Failed or Lost notice and sets EVENT_CONN_ENDED. Sends go through the shared
 * CSocketClient, from more than one thread if needed. Stop drops a notice the frame has not yet
 * run, and the thread can be started again with the same parameters.
 */
#include "thread_conn.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "blocking_message_sink.h"
#include "conn_message.h"
#include "loopback_peer.h"
#include "recording_sink.h"
#include "window_queue.h"

namespace {

const std::string kFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1";

// The notice travels in wParam, and a received message's text travels in the recorded text.
bool IsNotice(const RecordedMessage& m, ConnNotice notice) {
  return m.message == WM_CONN_NOTIFY && m.wParam == static_cast<std::uintptr_t>(notice);
}
bool IsMessage(const RecordedMessage& m) { return IsNotice(m, ConnNotice::Received); }
bool IsFailure(const RecordedMessage& m) { return IsNotice(m, ConnNotice::Failed); }
bool IsLost(const RecordedMessage& m) { return IsNotice(m, ConnNotice::Lost); }

class ThreadConnTest : public testing::Test {
 protected:
  // Each test gets fresh events and its own io_context. The socket client is made at each start,
  // so its ports and quiet limit can differ.
  void SetUp() override {
    param.mainWindow = &sink;
    param.events = std::make_shared<ThreadEvents>();
    param.ioService = std::make_shared<boost::asio::io_context>();
  }

  void Start(const std::string& firstPort, const std::string& secondPort,
             std::chrono::milliseconds quietLimit = SocketSession::QUIET_LIMIT) {
    param.socketClient = std::make_shared<CSocketClient>(*param.ioService, firstPort, secondPort, quietLimit);
    thread.Start(param);
  }
  // The connector listens on the second port only. The link is open once the client has
  // delivered the connector's handshake.
  void Connect(std::chrono::milliseconds quietLimit = SocketSession::QUIET_LIMIT) {
    // ClosedPort() refuses the first attempt, so every connected test also goes through the fall
    // back to the second port.
    Start(ClosedPort(), peer.Port(), quietLimit);
    ASSERT_TRUE(peer.WaitForLinks(1));
    Handshake();
  }
  void Handshake() {
    // Counting first lets Handshake be used again after a restart, waiting for one READY more than
    // already seen.
    const int before = int(Texts().size());
    peer.Send("READY");
    ASSERT_TRUE(sink.WaitFor(IsMessage, before + 1));
  }

  // The texts of the messages the frame was told of, in order.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : sink.Messages())
      if (IsMessage(m)) texts.push_back(m.text);
    return texts;
  }
  std::vector<std::string> WaitForTexts(int count) {
    EXPECT_TRUE(sink.WaitFor(IsMessage, count));
    return Texts();
  }
  // Waits at most kWaitLimit for the thread's end event and returns false if it never came.
  bool ThreadEnded() { return (*param.events)[EVENT_CONN_ENDED].Wait(kWaitLimit); }

  LoopbackPeer peer;
  ConnThreadParam param;
  RecordingSink sink{[](RecordedMessage&) {}};
  // Declared last, so it is destroyed first, ahead of the sink that param points it at and the
  // peer it talks to.
  CThreadConn thread;
};

TEST_F(ThreadConnTest, FirstPortRefusedAndSecondAcceptedWorksWithoutNotice) {
  Connect();
  EXPECT_EQ(Texts(), std::vector<std::string>{"READY"});
  // Only the handshake's notice arrives, so the refused first port reports nothing.
  EXPECT_EQ(sink.Count(WM_CONN_NOTIFY), 1);
}

struct BadPort {
  const char* name;
  // A function rather than a string, so the port is made when the test runs.
  std::string (*port)();
};
void PrintTo(const BadPort& p, std::ostream* os) { *os << p.name; }

class NoConnector : public ThreadConnTest, public testing::WithParamInterface<BadPort> {};

TEST_P(NoConnector, IsOneFailedConnectionAndTheThreadEnds) {
  Start(GetParam().port(), GetParam().port());
  ASSERT_TRUE(ThreadEnded());
  // Nothing was received, so the failure is the only message.
  ASSERT_EQ(sink.Messages().size(), 1u);
  EXPECT_TRUE(IsFailure(sink.Messages()[0]));
}

INSTANTIATE_TEST_SUITE_P(Ports, NoConnector,
                         testing::Values(BadPort{"BothRefused", &ClosedPort},
                                         BadPort{"NeitherResolves", [] { return std::string("no-such-port"); }}),
                         [](const testing::TestParamInfo<BadPort>& info) { return std::string(info.param.name); });

TEST_F(ThreadConnTest, TheFrameAnswersTheHandshakeDuringTheNotification) {
  sink.onMessage = [&](const RecordedMessage& m) {
    // The reply is sent while the frame is still handling the notice, and the peer must still
    // receive its five bytes.
    if (ParseConnMessage(m.text).kind == ConnMessageKind::Ready) param.socketClient->Send(std::string(CONN_READY));
  };
  Connect();
  EXPECT_EQ(peer.WaitForReceived(5), "READY");
}

TEST_F(ThreadConnTest, MessagesInOneReadAreDeliveredEach) {
  Connect();
  // Thirteen bytes: an eight-byte move, then A006 followed by the byte 1.
  peer.Send(std::string("A003h2e2A006\x01", 13));
  EXPECT_EQ(WaitForTexts(3), (std::vector<std::string>{"READY", "A003h2e2", "A006\x01"}));
  // The position after READY has no end of its own and is delivered only once the link goes quiet.
  peer.Send("READYA002" + kFen);
  EXPECT_EQ(WaitForTexts(5), (std::vector<std::string>{"READY", "A003h2e2", "A006\x01", "READY", "A002" + kFen}));
}

TEST_F(ThreadConnTest, AMessageInPiecesIsDeliveredWhole) {
  // Quiet for so long that no pause of a loaded machine ends a message early.
  Connect(kWaitLimit);
  for (const std::string& piece : {std::string("A0"), std::string("03h2"), std::string("e2"),
                                   "A002" + kFen.substr(0, 20), kFen.substr(20), std::string("A003b0c2")})
    peer.Send(piece);
  // The position is closed by the A003 that follows it, not by quiet.
  EXPECT_EQ(WaitForTexts(4), (std::vector<std::string>{"READY", "A003h2e2", "A002" + kFen, "A003b0c2"}));
}

TEST_F(ThreadConnTest, AMessageWithoutAKnownEndIsDeliveredOnceTheLinkIsQuiet) {
  Connect();
  // A006 lacks its byte, so only the quiet limit ends it.
  peer.Send("A006");
  EXPECT_EQ(WaitForTexts(2).back(), "A006");
  peer.Send("A002" + kFen);
  EXPECT_EQ(WaitForTexts(3).back(), "A002" + kFen);
}

TEST_F(ThreadConnTest, AMessageLongerThanOneReadIsDeliveredWholeAndNothingBeyondIt) {
  // The loop makes the position at least three buffers long, so it spans several reads.
  std::string position = "A002" + kFen + " moves";
  while (position.size() < 3 * SocketSession::BUFFER_SIZE) position += " h2e2 h9g7 h7e7 h0g2";
  Connect();
  // The move after it must arrive as a message of its own, not appended to the position.
  peer.Send(position + "A003b0c2");
  EXPECT_EQ(WaitForTexts(3), (std::vector<std::string>{"READY", position, "A003b0c2"}));
}

TEST_F(ThreadConnTest, TheConnectorLeavingIsALostLinkAfterItsLastMessage) {
  Connect();
  peer.Send("A002" + kFen);
  peer.CloseLink();
  ASSERT_TRUE(ThreadEnded());
  const auto messages = sink.Messages();
  // READY, the position, then the Lost notice.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1].text, "A002" + kFen) << "the message before the end is not lost";
  EXPECT_TRUE(IsLost(messages[2])) << "a link that was open is lost, not failed";
}

TEST_F(ThreadConnTest, SendsFromTwoThreadsGoOutWholeAndTheEndGoesLastBeforeTheLinkCloses) {
  Connect();
  constexpr int kEach = 100;
  auto sendMoves = [&](const char* move) {
    // Each SendConnMove writes eight bytes: A004 and the move.
    for (int i = 0; i < kEach; ++i) SendConnMove(*param.socketClient, move);
  };
  std::thread other(sendMoves, "b0c2");
  sendMoves("h2e2");
  other.join();
  // SendConnEnd adds the four bytes A009, and everything queued is written before the link closes.
  SendConnEnd(*param.socketClient);
  param.socketClient->Close();

  ASSERT_TRUE(ThreadEnded()) << "the link closes once everything is written";
  ASSERT_TRUE(peer.WaitForHangUp());
  const std::string received = peer.Received();
  // 200 moves of 8 bytes plus the 4-byte end: 1604 bytes.
  ASSERT_EQ(received.size(), 2 * kEach * 8 + 4u);
  EXPECT_EQ(received.substr(received.size() - 4), "A009");
  int ours = 0, others = 0;
  // Steps over whole 8-byte moves and stops before the end; an interleaved send would match
  // neither move.
  for (std::size_t i = 0; i + 4 < received.size(); i += 8) {
    const std::string message = received.substr(i, 8);
    ours += message == "A004h2e2";
    others += message == "A004b0c2";
  }
  EXPECT_EQ(ours, kEach);
  EXPECT_EQ(others, kEach);
}

TEST_F(ThreadConnTest, AConnectorThatReadsNothingLosesTheLinkOnceTheWriteQueueIsFull) {
  Connect();
  // With the peer not reading, the socket buffers fill, and then the client's write queue fills.
  peer.StopReading();
  // The system's socket buffers take some megabytes before texts wait in the queue.
  constexpr int kMaxTexts = 1024;
  const std::string text(64 * 1024, 'x');
  // Stops sending as soon as a second notice, the loss, arrives; 1024 texts of 64 KiB make 64 MiB
  // at most.
  for (int i = 0; i < kMaxTexts && sink.Count(WM_CONN_NOTIFY) == 1; ++i) param.socketClient->Send(text);
  ASSERT_TRUE(sink.WaitFor(IsLost));
  EXPECT_TRUE(ThreadEnded()) << "the link is closed";
  EXPECT_EQ(sink.Count(WM_CONN_NOTIFY), 2) << "the frame is told once";
}

TEST_F(ThreadConnTest, StopWhileTheFrameIsBusyDropsThePendingNotification) {
  WindowQueue window;
  int handled = 0;
  // Notices are posted to the WindowQueue and run only by RunOne, so the frame stays busy until
  // then.
  CBlockingMessageSink frame([&](std::function<void()> task) { window.Post(std::move(task)); },
                             [&](const ThreadMessage&) { ++handled; });
  param.mainWindow = &frame;
  Start(ClosedPort(), peer.Port());
  ASSERT_TRUE(peer.WaitForLinks(1));
  peer.Send("READY");
  // The READY notice has been posted but has not yet run.
  ASSERT_TRUE(window.WaitPosted());

  // Stop runs on another thread, so the test can see whether it returns while the notice is still
  // queued.
  auto stopped = std::async(std::launch::async, [&] { thread.Stop(); });
  const bool stoppedAlone = stopped.wait_for(kWaitLimit) == std::future_status::ready;
  // The frame gets to its queue only now; a stop that waited for it can end here.
  ASSERT_TRUE(window.RunOne());
  EXPECT_TRUE(stoppedAlone) << "the stop does not wait for the frame";
  // The queued notice runs after the stop and must not reach the handler.
  EXPECT_EQ(handled, 0) << "nothing reaches the frame after the stop";
  EXPECT_TRUE(peer.WaitForHangUp());
}

TEST_F(ThreadConnTest, AfterAStopANewConnectionWorksAndLateSendsAndClosesStayBehind) {
  Connect();
  thread.Stop();
  ASSERT_TRUE(peer.WaitForHangUp());
  // Sent and closed on the client of the stopped link; none of it may reach the new link or end
  // the new thread.
  SendConnMove(*param.socketClient, "a0a1");
  param.socketClient->Close();

  // Restarts with the same parameters, socket client included.
  thread.Start(param);
  ASSERT_TRUE(peer.WaitForLinks(2));
  Handshake();
  SendConnMove(*param.socketClient, "h2e2");
  // The first eight bytes the peer gets are this move, so the late a0a1 did not go out on the new
  // link.
  EXPECT_EQ(peer.WaitForReceived(8), "A004h2e2");
  // Two READY notices, one for each link.
  EXPECT_EQ(sink.Count(WM_CONN_NOTIFY), 2) << "no failure was reported";
}

}  // namespace
