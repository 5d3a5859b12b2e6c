// What a command that replaces the game does once the engine has stopped.
#pragma once

#include <functional>

// prepare runs first and may refuse (it has said why); the game is replaced only after it
// succeeds.
struct DeferredAction {
  std::function<bool()> prepare;
  std::function<void()> apply;
};
