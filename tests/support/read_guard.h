// What a reader of files meets that is no regular file, and a guard for reads that must never
// wait on it: a reader stuck on a FIFO without a writer is set free by opening and closing
// the FIFO's write end, so that a test of it fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "wait_limit.h"

// While it lives, a reader still stuck on the FIFO at path after kWaitLimit is set free: the
// FIFO's write end is opened and closed until the watchdog goes.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(std::filesystem::path path)
      : thread_([this, path = std::move(path)](std::stop_token stop) {
          std::mutex mutex;
          std::condition_variable_any wake;
          std::unique_lock lock(mutex);
          if (wake.wait_for(lock, stop, kWaitLimit, [] { return false; }) || stop.stop_requested()) return;
          fired_ = true;
          while (!wake.wait_for(lock, stop, std::chrono::milliseconds(10), [] { return false; }) &&
                 !stop.stop_requested())
            if (const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) ::close(fd);
        }) {}

  // Whether a reader had to be set free.
  bool Fired() const { return fired_; }

 private:
  std::atomic<bool> fired_ = false;
  std::jthread thread_;
};

// The read's result, or nothing when it was still waiting after kWaitLimit.
inline std::optional<int> ReadWithoutWaiting(const std::filesystem::path& path, const std::function<int()>& read) {
  const FifoWatchdog watchdog(path);
  const int result = read();
  if (watchdog.Fired()) return std::nullopt;
  return result;
}

struct NonRegularFile {
  const char* kind;
  std::function<bool(const std::filesystem::path&)> make;  // false when it cannot be made
};

// A FIFO without a writer, a folder and a device that ends at once, made at a given path.
inline const std::vector<NonRegularFile>& NonRegularFiles() {
  static const std::vector<NonRegularFile> files = {
      {"fifo", [](const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
      {"folder", [](const std::filesystem::path& path) { return std::filesystem::create_directory(path); }},
      {"device",
       [](const std::filesystem::path& path) {
         std::error_code error;
         std::filesystem::create_symlink("/dev/null", path, error);
         return !error;
       }},
  };
  return files;
}
