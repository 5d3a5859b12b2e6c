// Keeps a second copy of the program from starting, through a lock file named after the
// program in the user's runtime folder.
#pragma once

#include <QLockFile>
#include <QString>

class CSingleInstance {
 public:
  static constexpr const char* NAME = "VQSOFT_CHESS";

  CSingleInstance();
  // True when this copy holds the lock; false when another copy runs. A lock that cannot be
  // made (no writable folder) lets the program start without the guard.
  bool Acquire();

 private:
  QLockFile lock_;
};
