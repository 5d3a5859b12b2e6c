// The window thread of a blocking message sink: runs posted tasks when told to, so a test
// controls when messages are handled.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "wait_limit.h"

class WindowQueue {
 public:
  void Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    changed_.notify_all();
  }
  bool WaitPosted(std::chrono::microseconds limit = kWaitLimit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return !tasks_.empty(); });
  }
  // Waits for a posted task and runs it; false when none came.
  bool RunOne() { return WaitPosted() && TryRunOne(); }
  // Runs a task already posted; false when there is none.
  bool TryRunOne() {
    std::unique_lock lock(mutex_);
    if (tasks_.empty()) return false;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
};
