// The writing end of a pipe to a reader that may stop reading. A write never blocks: what the
// pipe does not take at once waits in a bounded queue, which later writes and flushes send on.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "unique_fd.h"

class CPipeWriter {
 public:
  struct Limits {
    // Most bytes kept waiting for the reader.
    std::size_t queueBytes = 65536;
    // A reader that takes none of the waiting bytes for this long counts as gone.
    std::chrono::milliseconds stall{2000};
  };

  // Makes fd non-blocking.
  CPipeWriter(UniqueFd fd, Limits limits);

  // Sends bytes after those waiting, keeping what the pipe does not take. False once the reader
  // has gone, and, with nothing sent or kept, when the bytes do not fit beside those waiting.
  bool Write(std::string_view bytes);
  // Sends waiting bytes as far as the pipe takes them.
  void Flush();
  std::size_t Queued() const { return queue_.size(); }
  // The reader closed its end or stalled.
  bool IsBroken() const { return broken_; }
  // Closes the pipe; waiting bytes are dropped.
  void Close();

 private:
  using Clock = std::chrono::steady_clock;

  // Writes what the pipe takes now; the count taken.
  std::size_t Put(std::string_view bytes);

  UniqueFd fd_;
  Limits limits_;
  std::string queue_;
  // When the reader last took waiting bytes, or when bytes began to wait.
  Clock::time_point lastTaken_;
  bool broken_ = false;
};
