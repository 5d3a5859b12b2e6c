/*
 * Wraps Linux pidfds: one becomes readable once its process ends, which HasEnded checks with a
 * zero-timeout poll.
 */
#include "process_handle.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

UniqueFd OpenProcess(pid_t pid) { return UniqueFd(int(syscall(SYS_pidfd_open, pid, 0))); }

bool SendSignal(int process, int signal) { return syscall(SYS_pidfd_send_signal, process, signal, nullptr, 0) == 0; }

bool HasEnded(int process) {
  pollfd ended{process, POLLIN, 0};
  return poll(&ended, 1, 0) != 0;
}
