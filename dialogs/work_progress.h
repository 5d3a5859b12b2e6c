// Work that may take longer than a blink, run off the window's thread so that the windows
// keep painting. Once it has run for a blink, a progress dialog shows how far it is and
// lets the person stop it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// The share of the work done, from 0 to 1; false once the person asked to stop.
using WorkProgress = std::function<bool(double done)>;

// How long work runs before its progress shows.
inline constexpr int WORK_BLINK_MS = 200;

struct WorkOutcome {
  int result = 0;
  bool stopped = false;  // the person asked to stop before the work ended
};

// Runs work on a thread of its own and returns once it has ended; the person's input waits
// until the progress shows, and then goes to the progress dialog only. The work touches no
// widget.
WorkOutcome RunShowingProgress(QWidget* parent, const QString& label,
                               const std::function<int(const WorkProgress&)>& work);
