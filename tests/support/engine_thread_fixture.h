// The engine thread on its own request block with a recording frame, for the tests that
// drive it as the frame would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <shared_mutex>

#include "recording_sink.h"
#include "thread_ai.h"

class EngineThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    // An engine that quits is given all the time a loaded machine needs.
    param.engine = std::make_shared<CUcciEngine>(UcciEngineLimits{.quitWait = kWaitLimit});
    param.events = std::make_shared<ThreadEvents>();
    param.mainWindow = &sink;
  }
  void TearDown() override {
    thread.Stop();
    param.engine->Quit();
  }

  // Writes requests as the frame does: under the lock, then the wake.
  template <typename Change>
  void Request(Change change) {
    {
      std::unique_lock lock(param.lock);
      change(param.game);
    }
    (*param.events)[EVENT_AI_WAKE].Set();
  }
  // The frame's stop before it replaces the game: it wants WM_ENGINE_IDLE afterwards.
  void RequestStopWithNotice() {
    Request([&](AiGameState& game) {
      game.stopRequest = true;
      param.notify = true;
    });
  }
  EngineState State() {
    std::shared_lock lock(param.lock);
    return param.engineState;
  }

  AiThreadParam param;
  RecordingSink sink{param};
  CThreadAi thread;
};
