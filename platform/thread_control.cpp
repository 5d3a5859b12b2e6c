/*
 * Runs one body on its own thread and joins it, turning a running state into stopped.
 */
#include "thread_control.h"

CThreadControl::~CThreadControl() { Join(); }

bool CThreadControl::Launch(std::function<void()> body) {
  if (thread_.joinable()) return false;
  finished_ = false;
  state_ = THREAD_RUNNING;
  thread_ = std::thread([this, body = std::move(body)] {
    body();
    // Lets IsStopped report true before anyone joins.
    finished_ = true;
  });
  return true;
}

void CThreadControl::Join() {
  if (thread_.joinable()) thread_.join();
  if (state_ == THREAD_RUNNING) state_ = THREAD_STOPPED;
}
