// What a reader of files meets that is no regular file, and a guard for reads that must never
// wait on it: a reader stuck on a FIFO without a writer is set free by opening and closing
// the FIFO's write end, so that a test of it fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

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
