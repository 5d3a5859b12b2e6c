// Turns the engine's output, read in pieces of any size, into whole lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CLineAssembler {
 public:
  // A partial line longer than this is passed on as a line of its own, so output without
  // line ends cannot grow without bound.
  static constexpr std::size_t MAX_LINE = 65536;

  // Appends bytes and returns the lines they complete, without their "\r\n" or "\n".
  std::vector<std::string> Feed(std::string_view bytes);
  void Clear() { partial_.clear(); }

 private:
  std::string partial_;
};
