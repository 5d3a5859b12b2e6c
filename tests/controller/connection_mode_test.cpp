// Connection mode without a link: the connector's notices as the link thread hands them over.
#include "connection_mode.h"

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "child_subreaper.h"
#include "group_leaver.h"
#include "modes_fixture.h"
#include "process_runs.h"
#include "returns_in_time.h"
#include "switch_and_wait.h"
#include "ucci_engine.h"

namespace {

const std::string kBlackToMove = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 1 1";

class ConnectionTest : public ModesTest {
 protected:
  void SetUp() override {
    ModesTest::SetUp();
    StartConnection();
  }
  void Receive(const std::string& text) { connection->OnConnMessage(ConnNotice::Received, text); }
  std::u16string TitleStatus() { return controller->Title().status; }
  // A connection text as the title says it, after its " - ".
  static std::u16string Said(std::u16string_view key) {
    const std::u16string text = Text(u"Mainframe", key);
    return text.starts_with(u" - ") ? text.substr(3) : text;
  }
};

TEST_F(ConnectionTest, AReceivedPositionIsPlayedFromAndTheEnginePlaysTheSideToMove) {
  Receive("A002" + kBlackToMove);
  EngineIdle();
  EXPECT_TRUE(Game().root.position.GetFen().starts_with(kBlackToMove.substr(0, kBlackToMove.find(" b ") + 2)));
  EXPECT_EQ(Requests().engineSide, BLACK);
  EXPECT_TRUE(Requests().ponder);
  EXPECT_EQ(TitleStatus(), Said(u"conn_recv_pos"));
}

TEST_F(ConnectionTest, ARefusedPositionLeavesANewEmptyGameWithTheEnginePlayingNoSide) {
  Receive("A002" + kBlackToMove);
  EngineIdle();
  ASSERT_EQ(Requests().engineSide, BLACK);
  Receive("A002" + std::string("9/9/9/9/9/9/9/9/9/9 b - - 0 1"));
  EngineIdle();
  EXPECT_EQ(host.messages, std::vector<std::u16string>{Text(u"Mainframe", u"pos_illegal")});
  EXPECT_EQ(Game().root.position.GetFen(), START_FEN);
  EXPECT_EQ(Requests().engineSide, NO_COLOR) << "the engine plays nothing, so it sends no move";
  EXPECT_EQ(controller->Mode(), FrameMode::Connection);
}

// A connector that keeps sending a refused position gets one box, and the title says the rest.
TEST_F(ConnectionTest, ARepeatedRefusalIsSaidInOneBox) {
  for (int i = 0; i < 5; ++i) {
    Receive("A002" + std::string("9/9/9/9/9/9/9/9/9/9 b - - 0 1"));
    EngineIdle();
  }
  EXPECT_EQ(host.messages, std::vector<std::u16string>{Text(u"Mainframe", u"pos_illegal")});
  EXPECT_EQ(TitleStatus(), Text(u"Mainframe", u"pos_illegal"));
  EXPECT_EQ(controller->Mode(), FrameMode::Connection);
}

TEST_F(ConnectionTest, TheGamesEndStopsTheEngine) {
  struct Case {
    const char* name;
    std::function<void(CConnectionMode&)> end;
    FrameMode mode;
    const char16_t* title;
  };
  const Case cases[] = {
      {"a result", [](CConnectionMode& c) { c.OnConnMessage(ConnNotice::Received, std::string("A006\x02", 5)); },
       FrameMode::Connection, u"conn_gameend"},
      {"the link lost", [](CConnectionMode& c) { c.OnConnMessage(ConnNotice::Lost, {}); }, FrameMode::Connection,
       u"conn_gameend"},
      {"F9", [](CConnectionMode& c) { c.OnConnEnd(); }, FrameMode::Normal, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (controller->Mode() != FrameMode::Connection) StartConnection();
    Receive("A002" + kBlackToMove);
    EngineIdle();
    SetEngineState(EngineState::Thinking);
    {
      std::unique_lock lock(ai.lock);
      ai.game.stopRequest = false;
    }
    EngineSays("info depth 3 score 1 pv h9g7 h0g2\n");
    ASSERT_NE(controller->Arrows(), NO_ARROWS);
    host.refreshes.clear();
    c.end(*connection);
    EXPECT_EQ(controller->Arrows(), NO_ARROWS) << "the engine's thoughts leave the board";
    EXPECT_TRUE(std::any_of(host.refreshes.begin(), host.refreshes.end(), [](const ChangeSet& c) { return c.board; }))
        << "the board is drawn again";
    EXPECT_TRUE(Requests().stopRequest);
    EXPECT_EQ(Requests().engineSide, NO_COLOR);
    EXPECT_EQ(controller->Mode(), c.mode);
    if (c.title) {
      EXPECT_EQ(TitleStatus(), Said(c.title));
    }
    SetEngineState(EngineState::Idle);
  }
}

TEST_F(ConnectionTest, NoConnectionEndsTheModeAsAFailure) {
  connection->OnConnMessage(ConnNotice::Failed, {});
  EXPECT_EQ(controller->Mode(), FrameMode::Normal);
  EXPECT_EQ(TitleStatus(), Said(u"conn_fail"));
}

TEST_F(ConnectionTest, MovesOnlyOnThePeersTurn) {
  Receive("A002" + kBlackToMove);
  EngineIdle();
  for (const char* message : {"A003h9g7", "A003a0a5", "A003zzzz", "A003"}) Receive(message);
  EXPECT_EQ(Plies(), 0);
  EngineMoves("h9g7");
  Receive("A003h0g2");
  EXPECT_EQ(Plies(), 2);
}

// Open and paste are refused in the mode with its box, before a file is chosen or the engine
// is stopped; open is refused while the engine thinks too. Outside the refusals both are taken.
TEST_F(ConnectionTest, OpenAndPasteAreRefusedInTheModeAndOpenWhileTheEngineThinks) {
  const std::filesystem::path file = dir.Path() / "one move.xml";
  {
    CGameChess game;
    game.AddMove(*game.Current(), M("h2e2"));
    ASSERT_GE(SaveXmlGame(game, file), 0);
  }
  enum class Command { Open, Paste };
  struct Case {
    const char* name;
    bool connected;
    EngineState state;
    Command command;
    const char16_t* box;  // the refusal's, if any
    int plies;            // after the engine has stopped
  };
  const Case cases[] = {
      {"open in connection mode", true, EngineState::Idle, Command::Open, u"conn_stop_conn", 0},
      {"paste in connection mode", true, EngineState::Idle, Command::Paste, u"conn_stop_conn", 0},
      {"open while the engine thinks", false, EngineState::Thinking, Command::Open, u"stop_first", 0},
      {"paste while the engine thinks", false, EngineState::Thinking, Command::Paste, nullptr, 2},
      {"open", false, EngineState::Idle, Command::Open, nullptr, 1},
      {"paste", false, EngineState::Idle, Command::Paste, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.connected && controller->Mode() == FrameMode::Connection) EndConnection();
    ASSERT_EQ(controller->Mode() == FrameMode::Connection, c.connected);
    controller->OnNewGame();
    EngineIdle();
    host.messages.clear();
    host.filesAsked = 0;
    SetEngineState(c.state);
    ASSERT_FALSE(Requests().stopRequest);
    if (c.command == Command::Open) {
      host.chosenFile = file;
      controller->OnOpenFile();
    } else {
      controller->OnPasteFen(u"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves h2e2 h9g7");
    }
    const bool refused = c.box != nullptr;
    EXPECT_EQ(host.messages,
              refused ? std::vector<std::u16string>{Text(u"Mainframe", c.box)} : std::vector<std::u16string>{});
    EXPECT_EQ(host.filesAsked, !refused && c.command == Command::Open ? 1 : 0);
    EXPECT_EQ(Requests().stopRequest, !refused) << "a refused command asks no stop";
    EngineIdle();
    EXPECT_EQ(Plies(), c.plies);
    SetEngineState(EngineState::Idle);
  }
}

// A connector that runs on is ended with the mode; one that has ended is reaped, not left.
TEST_F(ConnectionTest, TheConnectorProgramEndsWithTheModeAndIsReaped) {
  EndConnection();
  WriteScript(dir, "connector", "exec sleep 30");
  connection->OnConnStart();
  const pid_t pid = connection->ConnectorPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, 0), 0);
  connection->OnConnEnd();
  host.RunLater();
  EXPECT_EQ(connection->ConnectorPid(), -1);
  EXPECT_EQ(::kill(pid, 0), -1) << "neither running nor left unreaped";
}

// A daemon the connector left in a session of its own ends with the connector: at F9, and
// when the program ends while the connector runs.
TEST_F(ConnectionTest, WhatTheConnectorLeftEndsWithIt) {
  ASSERT_TRUE(BecomeChildSubreaper());
  const std::string pidFile = (dir.Path() / "daemon.pid").string();
  WriteScript(dir, "connector",
              "setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $! >'" + pidFile + "'; exec sleep 30");
  for (const bool programEnds : {false, true}) {
    SCOPED_TRACE(programEnds ? "the program ends" : "F9");
    std::filesystem::remove(pidFile);
    EndConnection();
    connection->OnConnStart();
    ASSERT_GT(connection->ConnectorPid(), 0);
    pid_t daemon = 0;
    ASSERT_TRUE(WaitUntil([&] { return (std::ifstream(pidFile) >> daemon) && daemon > 0; }));
    if (programEnds) {
      controller->AttachModes(nullptr, nullptr);
      connection.reset();
    } else {
      connection->OnConnEnd();
      host.RunLater();
    }
    EXPECT_TRUE(WaitUntilEnded(daemon));
    if (ProcessRuns(daemon)) ::kill(daemon, SIGKILL);
  }
}

// A connector that moves to another process group, the program's own or one a helper of its
// own set up, and ignores every signal it can: F9 returns all the same, and so does the
// program's end, and the connector and its helper have ended.
TEST_F(ConnectionTest, AConnectorThatLeftItsGroupAndIgnoresEverySignalEndsAtF9AndAtTheProgramsEnd) {
  ASSERT_TRUE(BecomeChildSubreaper());
  const std::string pidFile = (dir.Path() / "connector.pid").string();
  for (const std::string group : {"parent", "new"}) {
    for (const bool programEnds : {false, true}) {
      SCOPED_TRACE(group + (programEnds ? ", the program ends" : ", F9"));
      std::filesystem::remove(pidFile);
      EndConnection();
      WriteGroupLeaver(dir, "connector", group, pidFile);
      connection->OnConnStart();
      const pid_t pid = connection->ConnectorPid();
      ASSERT_GT(pid, 0);
      std::vector<pid_t> pids;
      ASSERT_TRUE(WaitUntil([&] { return !(pids = LeaverPidsIn(pidFile)).empty(); }));
      ASSERT_NE(FindProcess(pid)->group, pid) << "the connector has left its group";
      EXPECT_TRUE(ReturnsInTime(
          [&] {
            if (programEnds) {
              controller->AttachModes(nullptr, nullptr);
              connection.reset();
              // Its timers go with the window.
              host.later.clear();
            } else {
              connection->OnConnEnd();
              host.RunLater();
            }
          },
          [&] { KillAll(pids); }));
      if (connection) {
        EXPECT_EQ(connection->ConnectorPid(), -1);
      }
      for (pid_t left : pids) EXPECT_TRUE(WaitUntilEnded(left)) << left;
      EXPECT_EQ(::kill(pid, 0), -1) << "neither running nor left unreaped";
      KillAll(pids);
      if (!connection) {
        connection = std::make_unique<CConnectionMode>(*controller, param, thread, dir.Path());
        controller->AttachModes(connection.get(), arena.get());
      }
    }
  }
}

// The connector and an engine each leave a daemon behind, through a child that has ended. A
// switch away from the engine ends its daemon and leaves the connector's worker, and with it
// the connection's game; F9 ends the worker and leaves the daemon of the engine that runs.
TEST_F(ConnectionTest, TheEndOfTheConnectorOrOfAnEngineEndsOnlyWhatItLeft) {
  ASSERT_TRUE(BecomeChildSubreaper());
  const auto leave = [&](const std::string& pidFile) {
    return "(setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $! >'" + pidFile + "')\nexec sleep 1000";
  };
  const std::string workerPid = (dir.Path() / "worker.pid").string();
  const std::string helperPid = (dir.Path() / "helper.pid").string();
  const auto pidIn = [](const std::string& file) {
    pid_t pid = 0;
    std::ifstream(file) >> pid;
    return pid;
  };
  WriteScript(dir, "connector", leave(workerPid));
  const std::string enginePath = WriteScript(dir, "engine", leave(helperPid));
  CUcciEngine engineProcess({.quitWait = std::chrono::milliseconds(0)});
  EndConnection();
  connection->OnConnStart();
  ASSERT_GT(connection->ConnectorPid(), 0);
  ASSERT_EQ(engineProcess.Launch(enginePath), 0);
  pid_t worker = 0;
  pid_t helper = 0;
  ASSERT_TRUE(WaitUntil([&] { return (worker = pidIn(workerPid)) > 0 && (helper = pidIn(helperPid)) > 0; }));

  ASSERT_EQ(SwitchAndWait(engineProcess, WriteScript(dir, "second", "echo ucciok\necho readyok\nexec sleep 1000")), 0);
  EXPECT_TRUE(WaitUntilEnded(helper)) << "the daemon of the engine switched away from";
  EXPECT_TRUE(ProcessRuns(worker)) << "the connector's worker";

  std::filesystem::remove(helperPid);
  ASSERT_EQ(engineProcess.Launch(enginePath), 0);
  ASSERT_TRUE(WaitUntil([&] { return (helper = pidIn(helperPid)) > 0; }));
  connection->OnConnEnd();
  host.RunLater();
  EXPECT_TRUE(WaitUntilEnded(worker)) << "the worker of the connector that ended";
  EXPECT_TRUE(ProcessRuns(helper)) << "the daemon of the engine that runs";
  engineProcess.Quit();
  EXPECT_TRUE(WaitUntilEnded(helper));
  for (const pid_t pid : {worker, helper})
    if (ProcessRuns(pid)) ::kill(pid, SIGKILL);
}

}  // namespace
