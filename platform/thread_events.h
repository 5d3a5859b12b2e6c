// The events of the worker threads, by their place in the shared block.
#pragma once

#include "multi_handle.h"

using ThreadEvents = CMultiHandle;

enum ThreadEventIndex : int {
  EVENT_AI_ENDED = 0,    // the engine thread has ended
  EVENT_AI_WAKE = 1,     // requests wait for the engine thread
  EVENT_CONN_ENDED = 2,  // the connector thread has ended
  EVENT_AI_STOPPED = 3,  // a stop of the engine has completed
};
