// The two players' clocks beside the board: minutes and seconds counted for the side to move
// from a game's first move on.
#pragma once

#include <array>

#include "types.h"

struct SessionClocks {
  bool started = false;          // the game's first move was made here
  std::array<int, 2> minutes{};  // by Color, 0-99
  std::array<int, 2> seconds{};  // 0-59

  // One second for side; true when its minutes changed. 99:59 goes on to 00:00.
  bool Tick(Color side) {
    if (++seconds[side] < 60) return false;
    seconds[side] = 0;
    minutes[side] = (minutes[side] + 1) % 100;
    return true;
  }
};
