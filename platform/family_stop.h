// Stopping a set of processes with everything they start, however fast they start new ones or
// change their numbers, so that they can be killed as one.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "process_table.h"
#include "unique_fd.h"

// The processes to end, each with everything it started: an own child with what it left, or
// everything handed to this process, or only the processes named.
struct Family {
  pid_t owner = -1;
  std::string mark;  // the owner's environment entry, which what it starts inherits
  bool orphans = false;
  std::vector<pid_t> named;
};

// Stops a family's processes from its roots down, walk after walk: the owner, what was handed
// to this process and belongs to the family, and the named processes that descend from this
// one, each with all it started. A stopped process starts nothing; one that ends hands what it
// started to this process, where the next walk finds it. The owner's group is stopped first,
// at once: a signal to a group reaches a process being forked in it too. Nothing of the family
// may be reaped meanwhile, so that no number is reused under it.
class FamilyStop {
 public:
  // owned: this process's own children; only the family's owner among them is its.
  FamilyStop(const Family& family, std::set<pid_t> owned);

  // One walk; true while the family may still hold a process that runs or starts one: when the
  // walk stopped a process, met one that has not stopped yet, or met one that has ended or
  // begun to end since the last walk, which may have handed what it started on between two
  // looks.
  bool Walk();

  // Kills the owner's group and what was stopped and not killed yet. A process killed may
  // still start one, when the end of another lets it go on first (the system continues the
  // stopped members of a process group that the end leaves without a parent outside it), so
  // walks go on after the kill.
  void Kill();

  // The handles of the processes killed.
  std::vector<int> Killed() const;

 private:
  // A process met on a walk, by a handle that names it alone.
  struct Held {
    UniqueFd handle;
    std::uint64_t startTime = 0;
    bool ended = false;
    bool killed = false;
  };
  using HeldSet = std::map<pid_t, Held>;
  struct Root {
    std::uint64_t startTime = 0;
    bool root = false;
  };

  std::optional<bool> IsRoot(const ProcessEntry& child);
  bool NewlyEnded(pid_t pid, const std::optional<ProcessEntry>& entry);
  static bool IsHeld(const HeldSet& held, const ProcessEntry& entry);
  bool Hold(HeldSet& held, const ProcessEntry& entry, int signal);

  const Family& family_;
  const std::set<pid_t> owned_;
  std::vector<pid_t> named_;
  HeldSet stopped_;
  HeldSet passing_;              // children of this process met while they ended
  std::map<pid_t, Root> roots_;  // the children of this process looked at so far
  std::set<std::pair<pid_t, std::uint64_t>> ended_;
};
