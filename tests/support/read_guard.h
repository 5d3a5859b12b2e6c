// Runs a read that must never wait on what it reads. A reader stuck on a FIFO without a
// writer is set free by opening and closing the FIFO's write end, so that a test of it fails
// instead of hanging.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "wait_limit.h"

// The read's result, or nothing when it was still waiting after kWaitLimit.
inline std::optional<int> ReadWithoutWaiting(const std::filesystem::path& path, const std::function<int()>& read) {
  auto result = std::async(std::launch::async, read);
  if (result.wait_for(kWaitLimit) == std::future_status::ready) return result.get();
  while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    if (const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) ::close(fd);
  result.get();
  return std::nullopt;
}
