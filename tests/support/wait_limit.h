// How long a test waits for something that should happen: long enough for a loaded machine
// under sanitizers; tests only wait this long on failure.
#pragma once

#include <chrono>

inline constexpr std::chrono::seconds kWaitLimit{10};
