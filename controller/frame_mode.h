// What the program is doing besides normal play, and which commands the arena switches off.
#pragma once

#include <array>
#include <cstddef>

enum class FrameMode : int { Normal = 0, Connection = 1, Arena = 2, EngineMatch = 3 };

// One flag per command that the arena switches off, in this order.
enum CommandFlag : std::size_t {
  FLAG_OPEN,
  FLAG_SETUP_CURRENT,
  FLAG_SETUP_START,
  FLAG_SETUP_KINGS,
  FLAG_THINK_RED,
  FLAG_THINK_BLACK,
  FLAG_PONDER,
  FLAG_MOVE_NOW,
  FLAG_TAKE_BACK,
  FLAG_ANALYSIS,
  FLAG_BOOK,
  FLAG_ENGINE_COMMANDS,
  FLAG_GAME_LIBRARY,
  FLAG_MATCH,
  FLAG_CONN_START,
  FLAG_CONN_END,
  FLAG_SETTINGS,
  FLAG_ENGINE_LIST,
  FLAG_THREAD_LIST,
  COMMAND_FLAG_COUNT
};

using CommandEnableFlags = std::array<bool, COMMAND_FLAG_COUNT>;
