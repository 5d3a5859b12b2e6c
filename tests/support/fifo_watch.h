// A named pipe that the processes of a fixture hold open for writing, each inheriting it from
// the one before: its end tells that none of them runs any more, however often they change
// their process ids, where a look through the process table may miss one.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

class FifoWatch {
 public:
  explicit FifoWatch(std::filesystem::path path) : path_(std::move(path)) {
    mkfifo(path_.c_str(), 0600);
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  ~FifoWatch() {
    if (reader_ >= 0) close(reader_);
  }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Whether a process has opened it for writing and every one that held it has closed it since.
  bool Ended() const {
    pollfd fifo{reader_, POLLIN, 0};
    return poll(&fifo, 1, 0) > 0 && (fifo.revents & POLLHUP);
  }

 private:
  std::filesystem::path path_;
  int reader_ = -1;
};
