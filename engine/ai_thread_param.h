// The block the user-interface thread and the engine thread share.
#pragma once

#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "search_ledger.h"
#include "thread_events.h"
#include "thread_message.h"
#include "types.h"
#include "ucci_engine.h"

enum class EngineState : int {
  Idle = 0,
  Stopping = 1,   // between "stop" and the engine's answer
  Thinking = 2,   // after "go" or "ponderhit"
  Pondering = 3,  // after "go ponder": pondering or analysing
  Exited = 4,     // the engine has ended or stopped answering; until another engine starts
};

// The game as the engine thread needs it. The user side fills it from the game record, the
// clocks and the settings each time it wakes the thread, so the thread never reads them
// while the user-interface thread may change them.
struct AiSearchInput {
  std::string position;  // FEN of the last capture's position, " moves " and the moves since
  Color sideToMove = RED;
  std::string timePart;  // the time part of "go" for the side to move
  // The shown position is `previous` after `played`, written as position is; previous is empty
  // at the start of a game.
  std::string previous;
  Move played = MOVE_NONE;
};

// The requests of the user side.
struct AiGameState {
  AiSearchInput search;
  Color engineSide = NO_COLOR;
  bool ponder = false;    // think on the opponent's time
  bool analysis = false;  // analyse the current position without playing
  bool stopRequest = false;
  bool moveNowRequest = false;
  Move lastMove = MOVE_NONE;  // the move the engine must take into account
};

struct AiThreadParam {
  std::shared_ptr<CUcciEngine> engine;
  std::shared_ptr<ThreadEvents> events;
  IThreadMessageSink* mainWindow = nullptr;

  // Guards everything below. The user side writes the requests and then sets EVENT_AI_WAKE;
  // the engine thread writes the state and the searches.
  mutable std::shared_mutex lock;
  AiGameState game;
  std::vector<std::string> queuedLines;  // "setoption" lines, written while no search runs
  EngineState engineState = EngineState::Idle;
  // What the engine was sent, what it owes, and the guess of its last answer.
  CSearchLedger searches;
  bool notify = false;  // send WM_ENGINE_IDLE after this cycle
  // How often the thread has taken the requests: a test waits on it to know that what it
  // asked before has been taken up.
  unsigned rounds = 0;
  // How often the user side has woken the thread, and how many of those wakes the thread has
  // carried out: once the two agree, it has done all it was asked.
  unsigned wakes = 0;
  unsigned wakesDone = 0;
};
