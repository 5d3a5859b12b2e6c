// An event that wakes one waiter and resets itself, as the worker threads use to talk to
// each other; it can be waited on together with a pipe.
#pragma once

#include <chrono>

#include "unique_fd.h"

enum class WaitResult { Signalled, Readable, TimedOut };

class CAutoResetEvent;

// Waits until the event is set or fd has input (or its writer has gone). A negative fd
// waits for the event alone. The event wins when both are ready.
WaitResult WaitForEventOrInput(CAutoResetEvent& event, int fd, std::chrono::milliseconds limit);

class CAutoResetEvent {
 public:
  CAutoResetEvent();
  ~CAutoResetEvent();
  CAutoResetEvent(const CAutoResetEvent&) = delete;
  CAutoResetEvent& operator=(const CAutoResetEvent&) = delete;

  // Several sets before a wait wake that wait once.
  void Set();
  void Reset();
  // True when the event was set within the limit; the wait takes the signal.
  bool Wait(std::chrono::milliseconds limit);

 private:
  friend WaitResult WaitForEventOrInput(CAutoResetEvent& event, int fd, std::chrono::milliseconds limit);
  bool TryTake();

  UniqueFd fd_;
};
