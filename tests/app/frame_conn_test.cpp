#include <gtest/gtest.h>
#include <signal.h>

#include "app_harness.h"
#include "command_ids.h"
#include "connection_mode.h"
#include "game_controller.h"
#include "lang_text.h"
#include "loopback_peer.h"
#include "main_frame.h"
#include "notation.h"
#include "thread_conn.h"
#include "vq_ui_doc.h"

namespace {

QString Text(const char16_t* key) { return LangText(u"Mainframe", key); }

const std::string kBlackToMove = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 1 1";

class FrameConn : public ::testing::Test {
 protected:
  void SetUp() override {
    h.AddEngine("vqchess", {"--move", "h9g7,b9c7"});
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
  CGameController& C() const { return *h.app->Controller(); }
  int Plies() const { return doc->Game().Current()->state.plyCount; }

  LoopbackPeer peer;
  AppHarness h;
  CMainFrame* frame = nullptr;
  CVqUIDoc* doc = nullptr;
};

TEST_F(FrameConn, PositionWithBlackToMoveMakesTheEngineAnswer) {
  Connect();
  peer.Send("A002" + kBlackToMove);
  EXPECT_EQ(Receive(5 + 8), "READYA004h9g7");
  EXPECT_EQ(C().EngineSide(), BLACK);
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
  EXPECT_EQ(C().EngineSide(), RED);
  EXPECT_TRUE(WaitFor([&] { return C().ReadEngineState() == EngineState::Pondering; }));
}

TEST_F(FrameConn, MovesOutOfTurnOrIllegalAreIgnored) {
  Connect();
  peer.Send("A002" + kBlackToMove);
  Receive(13);
  for (const char* message : {"A003h9g7", "A003a0a5", "A003zzzz", "A003"}) {
    SCOPED_TRACE(message);
    peer.Send(message);  // h9g7 moves black, the engine's side
    RunEvents(300);
    EXPECT_EQ(Plies(), 1);
  }
}

TEST_F(FrameConn, ResultCodesEndTheGame) {
  struct Case {
    std::string message;
    GameResult result;
  };
  int link = 0;
  for (const Case& c : {Case{std::string("A006\x02", 5), RESULT_DRAW}, Case{"A006", RESULT_RED_WINS},
                        Case{std::string("A006\x07", 5), RESULT_NONE}, Case{std::string("A006\xff", 5), RESULT_NONE}}) {
    doc->Game().header.result = RESULT_NONE;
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

// The connection's news follows the game's name in the title, once, with one blank each side.
TEST_F(FrameConn, TheTitleKeepsTheGamesNameWithTheConnectionsNews) {
  C().OnUserMove(MoveFromIccs("h2e2"));
  const QString name = frame->windowTitle().section(" - ", 0, 0);
  ASSERT_FALSE(name.isEmpty());
  Connect();
  EXPECT_TRUE(frame->windowTitle().startsWith(name + " - "));
  EXPECT_FALSE(frame->windowTitle().contains("  "));
  frame->Commands().Run(ID_CONN_END);
  EXPECT_TRUE(frame->windowTitle().startsWith(name + " - "));
  EXPECT_FALSE(frame->windowTitle().contains(Text(u"conn_shake_ok")));
}

// A connector that sends the same refused position again and again: one box, and F9 still
// ends the mode.
TEST_F(FrameConn, ARefusedPositionSentInALoopGivesOneBoxAndF9StillWorks) {
  Connect();
  for (int i = 0; i < 20; ++i) peer.Send("A002" + std::string("9/9/9/9/9/9/9/9/9/9 b - - 0 1"));
  RunEvents(1500);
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
  RunEvents(300);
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

}  // namespace
