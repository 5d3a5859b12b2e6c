// The block of events the worker threads and the user-interface thread share.
#pragma once

#include <array>

#include "auto_reset_event.h"

class CMultiHandle {
 public:
  static constexpr int EVENT_COUNT = 8;

  CAutoResetEvent& operator[](int index) { return events_.at(index); }

 private:
  std::array<CAutoResetEvent, EVENT_COUNT> events_;
};
