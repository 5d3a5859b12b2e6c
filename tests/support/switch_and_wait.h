// An engine switch for tests without an engine thread: it looks at the new engine, as the
// thread does, until the switch has ended.
#pragma once

#include <string>

#include "result_codes.h"
#include "ucci_engine.h"
#include "wait_limit.h"

// 0 when the engine at path was taken, RC_ENGINE_NOT_STARTED when refused, or what
// StartUcciEngine answered when no switch began.
inline int SwitchAndWait(CUcciEngine& engine, const std::string& path) {
  if (const int begun = StartUcciEngine(engine, path); begun != 0) return begun;
  SwitchProgress progress = SwitchProgress::Waiting;
  WaitUntil([&] { return (progress = engine.PollSwitch()) != SwitchProgress::Waiting; });
  return progress == SwitchProgress::Taken ? 0 : RC_ENGINE_NOT_STARTED;
}
