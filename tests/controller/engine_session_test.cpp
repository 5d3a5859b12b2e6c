// The engine session on its own: what it asks of the game while it changes the requests.
#include "engine_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

// A game that asks the session for its state while it hands over the search input, as any
// caller of the session's getters may.
class AskingEvents : public IEngineEvents {
 public:
  AskingEvents(const CEngineSession& session, AiThreadParam& ai) : session_(session), ai_(ai) {}

  AiSearchInput SearchInput() const override {
    // Another shared hold is possible only while no step holds the lock for writing.
    lockFree = ai_.lock.try_lock_shared();
    if (lockFree) ai_.lock.unlock_shared();
    if (lockFree) sideSeen = session_.Side();
    return {.position = shown, .sideToMove = BLACK, .timePart = "depth 3", .previous = {}, .played = MOVE_NONE};
  }
  void OnEngineIdentified(const std::string&) override {}
  void OnEngineOutput(const std::string&) override {}
  void OnEngineMove(Move, const std::string&) override {}
  void OnEngineStateChanged() override {}
  void OnEngineSwitchEnded() override {}
  void RunStoppedAction(DeferredAction) override {}
  void OnEngineExited(bool) override {}

  std::string shown = "fen of the game";
  mutable bool lockFree = false;
  mutable Color sideSeen = NO_COLOR;

 private:
  const CEngineSession& session_;
  AiThreadParam& ai_;
};

TEST(EngineSession, TheGameIsReadOutsideTheLockAndReachesTheThread) {
  AiThreadParam ai;
  ai.events = std::make_shared<ThreadEvents>();
  CEngineSession session(ai);
  AskingEvents events(session, ai);
  session.SetEvents(&events);
  session.PlaySide(RED, std::nullopt);
  session.Go(MOVE_NONE);
  EXPECT_TRUE(events.lockFree);
  EXPECT_EQ(events.sideSeen, RED);
  {
    std::shared_lock lock(ai.lock);
    EXPECT_EQ(ai.game.search.position, "fen of the game");
    EXPECT_EQ(ai.game.search.timePart, "depth 3");
  }
  EXPECT_TRUE((*ai.events)[EVENT_AI_WAKE].Wait(std::chrono::milliseconds(0)));
  session.SetEvents(nullptr);
}

// A wake may wait for the thread while the person browses and then changes a side or a flag
// without a wake: the thread must find the new side with the position now shown.
TEST(EngineSession, AChangeWithoutAWakeGoesWithThePositionShown) {
  const std::pair<const char*, std::function<void(CEngineSession&)>> changes[] = {
      {"an engine side toggled", [](CEngineSession& s) { s.ToggleSide(BLACK); }},
      {"an engine side set", [](CEngineSession& s) { s.PlaySide(RED, true); }},
      {"pondering toggled", [](CEngineSession& s) { s.TogglePonder(); }},
      {"the game ended", [](CEngineSession& s) { s.EndGame(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    AiThreadParam ai;
    ai.events = std::make_shared<ThreadEvents>();
    CEngineSession session(ai);
    AskingEvents events(session, ai);
    session.SetEvents(&events);
    events.shown = "the line's end";
    session.Wake();
    events.shown = "a browsed position";
    change(session);
    std::shared_lock lock(ai.lock);
    EXPECT_EQ(ai.game.search.position, "a browsed position");
    session.SetEvents(nullptr);
  }
}

}  // namespace
