// Counts the searches sent to the engine and the answers that came back. An engine answers
// its searches in order, so an answer belongs to the newest search only when it is the last
// one still owed; the answer to a stopped search can then never pass for the next one's.
#pragma once

#include <cstdint>

class CSearchLedger {
 public:
  void Start(bool accept) {
    ++started_;
    newestAccepted_ = accept;
  }
  // Whether the answer to the newest search will be taken (ponderhit, stop).
  void SetAccept(bool accept) { newestAccepted_ = accept; }
  bool Pending() const { return answered_ < started_; }
  // Books one answer; true when it answers the newest search and that answer is wanted.
  bool Answer() {
    if (!Pending()) return false;
    ++answered_;
    return answered_ == started_ && newestAccepted_;
  }
  // Nothing is owed any more: the engine gave up answering or went away.
  void Settle() { answered_ = started_; }

 private:
  std::uint64_t started_ = 0;
  std::uint64_t answered_ = 0;
  bool newestAccepted_ = false;
};
