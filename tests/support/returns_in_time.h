// Steps that may never return, such as a wait on a child that will not end.
#pragma once

#include <functional>
#include <future>
#include <thread>

#include "wait_limit.h"

// Whether step returns within kWaitLimit. When it does not, rescue runs (it must let the step
// return, as killing what it waits for does) and the step is waited for again, so that the
// fault fails the test instead of hanging it.
inline bool ReturnsInTime(const std::function<void()>& step, const std::function<void()>& rescue) {
  std::packaged_task<void()> task(step);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  const bool inTime = done.wait_for(kWaitLimit) == std::future_status::ready;
  if (!inTime) rescue();
  runner.join();
  return inTime;
}
