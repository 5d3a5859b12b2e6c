// The time part of a "go" command, from the time-limit settings and the side's clock.
#pragma once

#include <cstdint>
#include <string>

#include "time_limit_mode.h"

// The time-limit settings a search command depends on.
struct TimeLimitValues {
  TimeLimitMode mode;
  int tdSec;     // seconds per move
  int tdDepth;   // depth per move
  int psMinu;    // minutes per game
  int psPlusec;  // increment seconds per move
};

// "time T increment I" in game-time mode, else "movetime T depth D". plies is the ply count
// of the game's current node, usedMs the time the side to move has used.
std::string BuildGoTimeParams(const TimeLimitValues& limits, int plies, std::int64_t usedMs);

// Milliseconds left for the side in game-time mode: half the increments of all plies so far
// plus the game time, less the time used; at least 1000.
std::int64_t GetRemainingTimeMs(const TimeLimitValues& limits, int plies, std::int64_t usedMs);
