// Cuts the connector's byte stream into messages. The protocol has no terminator, but every
// message starts with "READY" or "A00" and a digit, and neither occurs inside a FEN or a
// coordinate move: each of them begins a new message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CConnMessageFramer {
 public:
  // A message that grows beyond this without a next one is passed on as it is, so a stream
  // without kinds cannot grow without bound.
  static constexpr std::size_t MAX_MESSAGE = 65536;

  // Appends bytes and returns the messages known to be whole: those a later message has
  // closed, and the last one when its kind fixes its length and all of it is here.
  std::vector<std::string> Feed(std::string_view bytes);
  // The message held back, whole or not, for when the link goes quiet or ends.
  std::string TakeHeld();
  bool Holding() const { return !held_.empty(); }
  void Clear() { held_.clear(); }

 private:
  std::string held_;
};
