/*
 * Builds the time part of a "go" command and the side's remaining game time, all in milliseconds.
 */
#include "go_time_params.h"

#include "number_text.h"

namespace {
constexpr std::int64_t kMinimumRemainingMs = 1000;
}  // namespace

std::string BuildGoTimeParams(const TimeLimitValues& limits, int plies, std::int64_t usedMs) {
  if (limits.mode == TIME_PER_GAME)
    return "time " + std::to_string(GetRemainingTimeMs(limits, plies, usedMs)) + " increment " +
           std::to_string(std::int64_t{limits.psPlusec} * 1000);
  return "movetime " + std::to_string(std::int64_t{limits.tdSec} * 1000) + " depth " + IntToStr(limits.tdDepth);
}

std::int64_t GetRemainingTimeMs(const TimeLimitValues& limits, int plies, std::int64_t usedMs) {
  // Example: plies 10, psPlusec 5, psMinu 10, usedMs 30000 gives 25000 + 600000 - 30000 = 595000.
  const std::int64_t t =
      std::int64_t{plies} * limits.psPlusec * 1000 / 2 + std::int64_t{limits.psMinu} * 60000 - usedMs;
  return t <= kMinimumRemainingMs ? kMinimumRemainingMs : t;
}
