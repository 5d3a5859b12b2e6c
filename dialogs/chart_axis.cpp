/*
 * Computes chart axis scales. NiceStep picks a 1-2-5 step, NiceAxis rounds a range outwards to it,
 * and ScoreAxis and PlyAxis apply that to scores and to plies.
 */
#include "chart_axis.h"

#include <algorithm>
#include <utility>

namespace {

// Integer division truncates toward zero, so a negative value with a remainder needs one step
// lower: FloorTo(-7, 5) has q = -1, lowered to -2, giving -10.
std::int64_t FloorTo(std::int64_t value, std::int64_t step) {
  const std::int64_t q = value / step;
  return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

std::int64_t CeilTo(std::int64_t value, std::int64_t step) {
  const std::int64_t q = value / step;
  return (value % step != 0 && value > 0 ? q + 1 : q) * step;
}

}  // namespace

std::int64_t NiceStep(std::int64_t span, int maxIntervals) {
  const std::int64_t intervals = std::max(maxIntervals, 1);
  // This is the ceiling of span over intervals, with span at least 1: span 37 over 8 intervals
  // gives 5, and the loop's first candidate of at least 5 is 5 × 1.
  const std::int64_t least = (std::max<std::int64_t>(span, 1) + intervals - 1) / intervals;
  for (std::int64_t power = 1;; power *= 10)
    for (std::int64_t factor : {1, 2, 5})
      if (factor * power >= least) return factor * power;
}

ChartAxis NiceAxis(std::int64_t lo, std::int64_t hi, int maxIntervals) {
  if (hi < lo) std::swap(lo, hi);
  if (lo == hi) {
    --lo;
    ++hi;
  }
  const std::int64_t step = NiceStep(hi - lo, maxIntervals);
  return {FloorTo(lo, step), CeilTo(hi, step), step};
}

ChartAxis ScoreAxis(std::span<const int> scores) {
  std::int64_t lo = 0;
  std::int64_t hi = 0;
  for (int score : scores) {
    lo = std::min<std::int64_t>(lo, score);
    hi = std::max<std::int64_t>(hi, score);
  }
  return NiceAxis(lo, hi);
}

ChartAxis PlyAxis(std::size_t plies) {
  return NiceAxis(0, std::max<std::int64_t>(static_cast<std::int64_t>(plies), 1), CHART_MAX_INTERVALS + 2);
}
