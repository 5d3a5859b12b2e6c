// The game controller with its connection and arena modes attached, entered and left as the
// person does: F8 starts a connector that waits in the program folder, and F9 ends it.
#pragma once

#include <memory>

#include "arena_mode.h"
#include "connection_mode.h"
#include "controller_fixture.h"
#include "test_script.h"
#include "thread_conn.h"

class ModesTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    connection = std::make_unique<CConnectionMode>(*controller, param, thread, dir.Path());
    arena = std::make_unique<CArenaMode>(*controller);
    controller->AttachModes(connection.get(), arena.get());
  }
  void TearDown() override {
    controller->AttachModes(nullptr, nullptr);
    ControllerTest::TearDown();
  }

  // F8: connection mode with a connector that runs and links to nothing.
  void StartConnection() {
    WriteScript(dir, "connector", "exec sleep 1000");
    connection->OnConnStart();
    ASSERT_EQ(controller->Mode(), FrameMode::Connection);
  }
  // F9, and the connector reaped.
  void EndConnection() {
    connection->OnConnEnd();
    host.RunLater();
  }

  ConnThreadParam param;
  CThreadConn thread;
  std::unique_ptr<CConnectionMode> connection;
  std::unique_ptr<CArenaMode> arena;
};
