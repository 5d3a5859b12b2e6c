/*
 * Reports, for one child process, when its top-level window is mapped and when it is first drawn
 * into. The constructor opens the display, needs the DAMAGE extension and subscribes to the root's
 * substructure events. Reset drops queued events and forgets earlier windows, so it must run
 * before the process is started. Wait then feeds each pending event to Handle, which creates a
 * damage object for every new top-level window, records the first map of a window the pid owns,
 * and finishes on that window's first damage. Between events Wait sleeps in poll on the X
 * connection, at most kPollStep at a time.
 */
#include "window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A window may go between its event and our question about it; that is no fault of the watch.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// How often the watch looks whether the process has ended while no event comes.
constexpr auto kPollStep = std::chrono::milliseconds(50);

// With WNOHANG, waitid returns 0 with si_pid left zero when the child has not ended, so the pid
// comparison is what tells an ended process.
bool Ended(pid_t pid) {
  siginfo_t info{};
  // Leaves the process to be reaped by whoever started it.
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

}  // namespace

WindowWatch::WindowWatch() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) throw std::runtime_error("no X display (set DISPLAY, or run under xvfb-run)");
  int damageError = 0;
  if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X display has no DAMAGE extension");
  }
  // Installed only after both checks pass, and for the whole process: every later X error is then
  // dropped.
  XSetErrorHandler(IgnoreError);
  pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
  // New top-level windows, under a window manager or none.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // The root selection has reached the server before the first Reset, so the first program's
  // window creation is not missed.
  XSync(display_, False);
}

WindowWatch::~WindowWatch() { XCloseDisplay(display_); }

void WindowWatch::Reset() {
  // The sync first pulls in events still on their way from the previous run, so they are discarded
  // here rather than handled in the next Wait.
  XSync(display_, False);
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
  }
  damages_.clear();
  mapped_.reset();
}

bool WindowWatch::Owns(unsigned long window, pid_t pid) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
      Success)
    return false;
  // Xlib hands back a format-32 property as an array of long, whatever the width of long.
  const bool owns = type == XA_CARDINAL && format == 32 && count == 1 &&
                    *reinterpret_cast<const unsigned long*>(data) == static_cast<unsigned long>(pid);
  if (data) XFree(data);
  return owns;
}

bool WindowWatch::Handle(pid_t pid, Times& times) {
  XEvent event;
  XNextEvent(display_, &event);
  const auto now = Clock::now();
  if (event.type == CreateNotify && !event.xcreatewindow.override_redirect &&
      event.xcreatewindow.parent == DefaultRootWindow(display_)) {
    // Watched from its creation on, before anything can be drawn into it.
    const Window window = event.xcreatewindow.window;
    XSelectInput(display_, window, StructureNotifyMask);
    // XDamageReportNonEmpty sends a single notify when the damage goes from empty to non-empty;
    // the subtract in Handle empties it again.
    damages_[window] = XDamageCreate(display_, window, XDamageReportNonEmpty);
  } else if (event.type == MapNotify && !mapped_ && damages_.contains(event.xmap.window) &&
             Owns(event.xmap.window, pid)) {
    // Only the first map counts, and only of a window created since Reset.
    mapped_ = now;
  } else if (event.type == DestroyNotify) {
    damages_.erase(event.xdestroywindow.window);
  } else if (event.type == damageEvent_ + XDamageNotify) {
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    XDamageSubtract(display_, damage.damage, None, None);
    if (Owns(damage.drawable, pid)) {
      // When the damage comes before its map has been seen, the paint time stands for both.
      times = {mapped_.value_or(now), now};
      return true;
    }
  }
  return false;
}

std::optional<WindowWatch::Times> WindowWatch::Wait(pid_t pid, Clock::time_point deadline) {
  Times times;
  for (;;) {
    while (XPending(display_))
      if (Handle(pid, times)) return times;
    const auto now = Clock::now();
    if (now >= deadline || Ended(pid)) return std::nullopt;
    // The sleep is capped at kPollStep so that an ended process is noticed within 50 ms; ceil
    // keeps a remainder under a millisecond from becoming a zero-timeout spin.
    const auto wait = std::min<Clock::duration>(deadline - now, kPollStep);
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    ::poll(&connection, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
  }
}
