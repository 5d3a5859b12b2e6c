/*
 * Implements the event on a nonblocking eventfd counter: Set adds one, and taking reads the
 * counter back to zero, so several sets wake only one wait. Waits poll that counter, and
 * optionally another descriptor, until a deadline, polling again when another waiter took the
 * signal first.
 */
#include "auto_reset_event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>

CAutoResetEvent::CAutoResetEvent() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!fd_) throw std::system_error(errno, std::generic_category(), "eventfd");
}

CAutoResetEvent::~CAutoResetEvent() = default;

void CAutoResetEvent::Set() {
  const std::uint64_t one = 1;
  // The counter cannot overflow in practice; a failed write leaves the event set anyway.
  [[maybe_unused]] auto written = write(fd_.Get(), &one, sizeof one);
}

void CAutoResetEvent::Reset() { TryTake(); }

bool CAutoResetEvent::TryTake() {
  std::uint64_t count = 0;
  // Reading a nonblocking eventfd returns the whole count and zeroes it; at zero it fails, giving
  // false.
  return read(fd_.Get(), &count, sizeof count) == sizeof count;
}

bool CAutoResetEvent::Wait(std::chrono::milliseconds limit) {
  return WaitForEventOrInput(*this, -1, limit) == WaitResult::Signalled;
}

WaitResult WaitForEventOrInput(CAutoResetEvent& event, int fd, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    pollfd fds[2] = {{event.fd_.Get(), POLLIN, 0}, {fd, POLLIN, 0}};
    // Rounding up keeps 0.4 ms left from becoming a zero timeout that spins.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    int ready = poll(fds, fd < 0 ? 1 : 2, int(std::clamp<long long>(left.count(), 0, INT_MAX)));
    if (ready < 0 && errno != EINTR) return WaitResult::TimedOut;
    // Another waiter may have taken the signal between the poll and the read.
    if (ready > 0 && (fds[0].revents & POLLIN) && event.TryTake()) return WaitResult::Signalled;
    // Any revents, hang-up included, counts as readable; with a negative fd only one entry is
    // polled, so this stays zero.
    if (ready > 0 && fds[1].revents != 0) return WaitResult::Readable;
    if (Clock::now() >= deadline) return WaitResult::TimedOut;
  }
}
