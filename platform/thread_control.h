// What the worker threads have in common: one thread, its state, and a stop that joins it.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

enum ThreadState : int { THREAD_CREATED = -1, THREAD_RUNNING = 1, THREAD_STOPPED = 2 };

class CThreadControl {
 public:
  CThreadControl() = default;
  // Joins a thread that the derived class has not stopped.
  virtual ~CThreadControl();
  CThreadControl(const CThreadControl&) = delete;
  CThreadControl& operator=(const CThreadControl&) = delete;

  virtual int Stop() = 0;
  int GetState() const { return state_; }
  // The state is stopped, or the thread body has returned.
  bool IsStopped() const { return state_ == THREAD_STOPPED || finished_; }

 protected:
  // False when a thread runs already.
  bool Launch(std::function<void()> body);
  // Waits for the thread body to return; the state becomes stopped.
  void Join();

 private:
  std::atomic<int> state_ = THREAD_CREATED;
  std::atomic<bool> finished_ = false;
  std::thread thread_;
};
