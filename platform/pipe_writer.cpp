/*
 * Writes to a non-blocking pipe and queues what it refuses; each Write flushes the queue first so
 * bytes keep their order, and a closed, failing or stalled reader marks the writer broken and
 * drops the queue.
 */
#include "pipe_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>

namespace {

// A reader that goes away while we write must not take this process down with SIGPIPE.
void IgnoreBrokenPipes() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

}  // namespace

CPipeWriter::CPipeWriter(UniqueFd fd, Limits limits) : fd_(std::move(fd)), limits_(limits) {
  IgnoreBrokenPipes();
  // Without O_NONBLOCK a full pipe would block the caller inside write.
  fcntl(fd_.Get(), F_SETFL, fcntl(fd_.Get(), F_GETFL) | O_NONBLOCK);
}

bool CPipeWriter::Write(std::string_view bytes) {
  Flush();
  // The subtraction cannot wrap, since the queue never grows past queueBytes.
  if (broken_ || !fd_ || bytes.size() > limits_.queueBytes - queue_.size()) return false;
  if (queue_.empty()) {
    bytes.remove_prefix(Put(bytes));
    if (broken_) return false;
    // Restarts the stall clock, since what was not taken begins to wait now.
    lastTaken_ = Clock::now();
  }
  queue_.append(bytes);
  return true;
}

void CPipeWriter::Flush() {
  if (queue_.empty() || broken_) return;
  const std::size_t taken = Put(queue_);
  queue_.erase(0, taken);
  if (taken > 0)
    lastTaken_ = Clock::now();
  else if (Clock::now() - lastTaken_ >= limits_.stall)
    broken_ = true;
  if (broken_) queue_.clear();
}

void CPipeWriter::Close() {
  fd_.Close();
  queue_.clear();
}

std::size_t CPipeWriter::Put(std::string_view bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    const ssize_t n = write(fd_.Get(), bytes.data() + taken, bytes.size() - taken);
    if (n > 0) {
      taken += std::size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A zero count or a real error means the reader is gone; EAGAIN only means the pipe is full.
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) broken_ = true;
      break;
    }
  }
  return taken;
}
