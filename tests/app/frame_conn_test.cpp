#include <gtest/gtest.h>
#include <signal.h>

#include "app_harness.h"
#include "board_text.h"
#include "book_file.h"
#include "book_key.h"
#include "book_rows.h"
#include "command_ids.h"
#include "connection_mode.h"
#include "game_controller.h"
#include "lang_text.h"
#include "loopback_peer.h"
#include "main_frame.h"
#include "notation.h"
#include "person_steps.h"
#include "thread_conn.h"
#include "vq_ui_doc.h"

namespace {

QString Text(const char16_t* key) { return LangText(u"Mainframe", key); }

const std::string kBlackToMove = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 1 1";

class FrameConn : public ::testing::Test {
 protected:
  void SetUp() override {
    h.AddEngine("vqchess", engineOptions);
    WriteScript(h.dir, "connector", "exit 0");
    ASSERT_TRUE(h.Start({ClosedPort(), peer.Port()}));
    frame = h.app->Frame();
    doc = h.app->Doc();
    ASSERT_TRUE(WaitFor([&] { return h.Received().find("setoption hash") != std::string::npos; }));
  }

  // F8, the wait for the connector, the link and the handshake: the link-th of the test.
  void Connect(int link = 1) {
    frame->Commands().Run(ID_CONN_START);
    ASSERT_EQ(C().Mode(), FrameMode::Connection);
    h.seams.Advance(2000);
    ASSERT_TRUE(peer.WaitForLinks(link));
    peer.Send("READY");
    ASSERT_TRUE(WaitFor([&] { return peer.Received() == "READY"; }));
    EXPECT_TRUE(frame->windowTitle().endsWith(Text(u"conn_shake_ok")));
  }
  // Runs the event loop until the peer has received n bytes.
  std::string Receive(std::size_t n) {
    WaitFor([&] { return peer.Received().size() >= n; });
    return peer.Received();
  }
  // The peer's READY and the program's answer: the program has handled what the peer sent
  // before, since it reads the link in order.
  void RoundTrip() {
    const std::size_t before = peer.Received().size();
    peer.Send("READY");
    ASSERT_EQ(Receive(before + 5).substr(before), "READY");
  }
  CGameController& C() const { return *h.app->Controller(); }
  int Plies() const { return doc->Game().Current()->state.plyCount; }

  std::vector<std::string> engineOptions{"--move", "h9g7,b9c7"};
  LoopbackPeer peer;
  AppHarness h;
  CMainFrame* frame = nullptr;
  const CVqUIDoc* doc = nullptr;
};

// An engine that thinks until it is told to move, so that the peer can speak while it thinks.
class FrameConnSlowEngine : public FrameConn {
 protected:
  void SetUp() override {
    engineOptions = {"--move", "h9g7,b9c7", "--infinite"};
    FrameConn::SetUp();
  }
};

// A book that knows black's answer to the cannon opening.
class FrameConnBook : public FrameConn {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(h.dir.Path() / "openbook");
    BookFile((h.dir.Path() / "openbook" / "vqchess.obk").string())
        .Add(Row(BookKey(FromFen(kBlackToMove)), "b9c7", 100));
    FrameConn::SetUp();
  }
};

TEST_F(FrameConn, PositionWithBlackToMoveMakesTheEngineAnswer) {
  Connect();
  peer.Send("A002" + kBlackToMove);
  EXPECT_EQ(Receive(5 + 8), "READYA004h9g7");
  EXPECT_EQ(C().Engine().Side(), BLACK);
  EXPECT_EQ(Plies(), 1);
  // The peer's reply, on its turn and legal, is played; the engine answers it (its pondering
  // on another reply is stopped first).
  peer.Send("A003h0g2");
  EXPECT_EQ(Receive(5 + 16), "READYA004h9g7A004b9c7");
  EXPECT_EQ(Plies(), 3);
}

TEST_F(FrameConn, PositionWithRedToMoveAndAMovePondersForRed) {
  Connect();
  peer.Send("A002" + std::string(START_FEN) + " moves h2e2");
  ASSERT_TRUE(WaitFor([&] { return Plies() == 1; }));
  EXPECT_EQ(C().Engine().Side(), RED);
  EXPECT_TRUE(WaitFor([&] { return C().Engine().State() == EngineState::Pondering; }));
}

// The peer's moves count only on its turn: a legal move of the engine's side while the engine
// thinks is not played, nor is an illegal one on the peer's turn; a legal one then is.
TEST_F(FrameConnSlowEngine, MovesOutOfTurnOrIllegalAreIgnored) {
  Connect();
  peer.Send("A002" + kBlackToMove);
  ASSERT_TRUE(WaitFor([&] { return C().Engine().State() == EngineState::Thinking; }));
  for (const char* message : {"A003b9c7", "A003a0a5", "A003zzzz", "A003"}) peer.Send(message);
  RoundTrip();
  EXPECT_EQ(Plies(), 0) << "black, the engine, is to move";
  ASSERT_TRUE(frame->Commands().Run(ID_MOVE_NOW));
  h.seams.Advance(CEngineSession::MOVE_NOW_DELAY_MS);
  EXPECT_EQ(Receive(5 + 5 + 8), "READYREADYA004h9g7");
  ASSERT_EQ(Plies(), 1);
  peer.Send("A003h9g7");  // a black move again, illegal now
  RoundTrip();
  EXPECT_EQ(Plies(), 1);
  peer.Send("A003h0g2");
  EXPECT_TRUE(WaitFor([&] { return Plies() >= 2; }));
}

// A book move played for the engine goes to the peer as the engine's moves do.
TEST_F(FrameConnBook, ABookMoveIsSentToThePeer) {
  Connect();
  peer.Send("A002" + kBlackToMove);
  EXPECT_EQ(Receive(5 + 8), "READYA004b9c7");
  EXPECT_EQ(Plies(), 1);
  // A search for the engine's own move would have gone out before its pondering.
  ASSERT_TRUE(WaitFor([&] { return h.Received().find("\ngo ponder") != std::string::npos; }));
  EXPECT_EQ(h.Received().find("\ngo movetime"), std::string::npos) << "the book answered, and the engine only ponders";
}

TEST_F(FrameConn, ResultCodesEndTheGame) {
  struct Case {
    std::string message;
    GameResult result;
  };
  int link = 0;
  for (const Case& c : {Case{std::string("A006\x02", 5), RESULT_DRAW}, Case{"A006", RESULT_RED_WINS},
                        Case{std::string("A006\x07", 5), RESULT_NONE}, Case{std::string("A006\xff", 5), RESULT_NONE}}) {
    Connect(++link);
    peer.Send(c.message);
    ASSERT_TRUE(WaitFor([&] { return frame->windowTitle().endsWith(Text(u"conn_gameend")); }));
    EXPECT_EQ(doc->Game().header.result, c.result);
    frame->Commands().Run(ID_CONN_END);
  }
}

TEST_F(FrameConn, ALostLinkEndsTheGameNotTheModeAndANewLinkCanStart) {
  Connect();
  peer.CloseLink();
  ASSERT_TRUE(WaitFor([&] { return frame->windowTitle().endsWith(Text(u"conn_gameend")); }));
  EXPECT_EQ(C().Mode(), FrameMode::Connection);
  frame->Commands().Run(ID_CONN_END);
  Connect(2);
}

// The connection's news follows the game's name in the title, once, with one blank each side;
// the end of the mode leaves the base title alone.
TEST_F(FrameConn, TheTitleKeepsTheGamesNameWithTheConnectionsNewsUntilTheModeEnds) {
  const QString base = frame->windowTitle().section(" - ", 1);
  PlayAsPerson(C(), MoveFromIccs("h2e2"));
  const QString name = frame->windowTitle().section(" - ", 0, 0);
  ASSERT_FALSE(name.isEmpty());
  Connect();
  EXPECT_TRUE(frame->windowTitle().startsWith(name + " - "));
  EXPECT_FALSE(frame->windowTitle().contains("  "));
  frame->Commands().Run(ID_CONN_END);
  EXPECT_EQ(frame->windowTitle(), base);
}

// A connector that sends the same refused position again and again: one box, and F9 still
// ends the mode.
TEST_F(FrameConn, ARefusedPositionSentInALoopGivesOneBoxAndF9StillWorks) {
  Connect();
  for (int i = 0; i < 20; ++i) peer.Send("A002" + std::string("9/9/9/9/9/9/9/9/9/9 b - - 0 1"));
  // Every position has been taken, and every stop it asked for has come back.
  RoundTrip();
  ASSERT_TRUE(h.WaitForEngineThread());
  EXPECT_EQ(h.seams.BoxTexts(), QStringList{Text(u"pos_illegal")});
  frame->Commands().Run(ID_CONN_END);
  EXPECT_EQ(C().Mode(), FrameMode::Normal);
}

// The connector program is stopped when the mode ends and when the program ends; a new F8
// starts one connector, not a second beside the first.
TEST_F(FrameConn, TheConnectorProgramEndsWithTheModeAndWithTheProgram) {
  WriteScript(h.dir, "connector", "exec sleep 30");
  frame->Commands().Run(ID_CONN_START);
  const pid_t first = h.app->Connection()->ConnectorPid();
  ASSERT_GT(first, 0);
  frame->Commands().Run(ID_CONN_END);
  h.seams.Advance(1000);
  EXPECT_EQ(::kill(first, 0), -1) << "ended and reaped with the mode";
  frame->Commands().Run(ID_CONN_START);
  const pid_t second = h.app->Connection()->ConnectorPid();
  ASSERT_GT(second, 0);
  h.app->ExitInstance();
  EXPECT_EQ(::kill(second, 0), -1) << "ended and reaped with the program";
}

TEST_F(FrameConn, F9DuringTheWaitStartsNoLink) {
  frame->Commands().Run(ID_CONN_START);
  frame->Commands().Run(ID_CONN_END);
  h.seams.Advance(2000);
  // Nothing the program does afterwards would show a link tried now; the peer is given a moment.
  RunEvents(std::chrono::milliseconds(300));
  EXPECT_EQ(peer.Links(), 0) << "no link is tried";
  EXPECT_EQ(C().Mode(), FrameMode::Normal);
}

TEST_F(FrameConn, RefusedCommandsAndAMissingConnector) {
  Connect();
  for (int id : {ID_NEW_GAME, ID_THINK_RED, ID_TAKE_BACK, ID_ANALYZE, ID_PASTE_FEN, ID_RESIGN}) {
    h.seams.boxes.clear();
    frame->Commands().Run(id);
    EXPECT_EQ(h.seams.BoxTexts(), QStringList{Text(u"conn_stop_conn")}) << id;
  }
  frame->Commands().Run(ID_CONN_END);
  std::filesystem::remove(h.dir.Path() / "connector");
  h.seams.boxes.clear();
  frame->Commands().Run(ID_CONN_START);
  EXPECT_EQ(C().Mode(), FrameMode::Normal);
  EXPECT_EQ(h.seams.boxes.size(), 1u);
}

// F9 tells the connector that the game is over before it asks the program to end: A009 is on
// the link first, and the connector has a moment to read it.
TEST_F(FrameConn, TheConnectorReadsTheEndBeforeItIsAskedToEnd) {
  const std::string log = (h.dir.Path() / "connector.log").string();
  const std::string beats = (h.dir.Path() / "connector.beats").string();
  // It notes a beat after each short sleep; asked to end, it notes that after the sleep
  // under way and beats no more.
  WriteScript(h.dir, "connector",
              "trap 'echo asked >> \"" + log + "\"; exit 0' TERM; while :; do echo >> '" + beats + "'; sleep 0.05; done");
  const auto beaten = [&] { return h.dir.Read("connector.beats").size(); };
  Connect();
  ASSERT_TRUE(WaitFor([&] { return beaten() > 0; })) << "its trap is set";
  frame->Commands().Run(ID_CONN_END);
  EXPECT_EQ(Receive(5 + 4), "READYA009");
  // Two beats more: a request to end sent by now would have been noted by then.
  const std::size_t before = beaten();
  ASSERT_TRUE(WaitFor([&] { return beaten() >= before + 2 || std::filesystem::exists(log); }));
  EXPECT_FALSE(std::filesystem::exists(log)) << "not asked yet";
  h.seams.Advance(CConnectionMode::CONNECTOR_END_GRACE.count() + 200);
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(log); }));
  h.seams.Advance(CConnectionMode::CONNECTOR_STOP_LIMIT.count() + 200);
  EXPECT_EQ(h.app->Connection()->ConnectorPid(), -1) << "ended and reaped";
}

// The link is tried only once the connector has had its two seconds to open its ports.
TEST_F(FrameConn, TheLinkWaitsForTheConnectorsStart) {
  frame->Commands().Run(ID_CONN_START);
  h.seams.Advance(CConnectionMode::CONNECTOR_START_DELAY_MS - 1);
  // Only the start's timer tries the link.
  EXPECT_EQ(h.seams.PendingTimers(), 1u);
  EXPECT_EQ(peer.Links(), 0);
  h.seams.Advance(1);
  EXPECT_TRUE(peer.WaitForLinks(1));
  frame->Commands().Run(ID_CONN_END);
}

}  // namespace
