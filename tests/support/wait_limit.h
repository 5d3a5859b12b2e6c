// How long a test waits for something that should happen: long enough for a loaded machine
// under sanitizers; tests only wait this long on failure.
#pragma once

#include <chrono>
#include <thread>

inline constexpr std::chrono::seconds kWaitLimit{10};

// Looks every few milliseconds until done says so, for at most kWaitLimit; done's last answer.
template <class Done>
bool WaitUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  while (!done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done();
}
