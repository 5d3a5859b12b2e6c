#pragma once

// How the engine's thinking time is limited.
enum TimeLimitMode : int {
  TIME_PER_MOVE = 0,  // a depth and a number of seconds per move
  TIME_PER_GAME = 1,  // minutes for the game and an increment per move
};
