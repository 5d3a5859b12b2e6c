// Watches the X display for the top-level window of one process: when the window is mapped and
// when something is first drawn into it (the DAMAGE extension reports that drawing; a Qt
// window draws nothing before its first paint, which covers the whole window).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>

using Clock = std::chrono::steady_clock;

struct _XDisplay;

class WindowWatch {
 public:
  struct Times {
    Clock::time_point mapped;
    Clock::time_point painted;
  };

  // Opens the display named by DISPLAY; throws std::runtime_error without one or without DAMAGE.
  WindowWatch();
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Forgets the windows seen so far; call it before starting the process to watch.
  void Reset();
  // Waits until a window that process `pid` made since the last Reset is mapped and drawn into.
  // Nothing when the process ends first or the deadline passes.
  std::optional<Times> Wait(pid_t pid, Clock::time_point deadline);

 private:
  bool Owns(unsigned long window, pid_t pid) const;
  // Handles one event; true when the watched window has now been drawn into.
  bool Handle(pid_t pid, Times& times);

  _XDisplay* display_ = nullptr;
  int damageEvent_ = 0;
  unsigned long pidAtom_ = 0;
  std::map<unsigned long, unsigned long> damages_;  // window -> its damage object
  std::optional<Clock::time_point> mapped_;
};
