// The scale of a chart axis: a range that covers the values, cut into steps of 1, 2 or 5
// times a power of ten.
#pragma once

#include <cstdint>
#include <span>

struct ChartAxis {
  std::int64_t lo;
  std::int64_t hi;
  std::int64_t step;

  bool operator==(const ChartAxis&) const = default;
};

inline constexpr int CHART_MAX_INTERVALS = 8;

// The smallest step of 1, 2 or 5 times a power of ten that cuts span into at most
// maxIntervals parts; 1 at least.
std::int64_t NiceStep(std::int64_t span, int maxIntervals);
// lo and hi rounded outwards to that step; a single value gets one step either side.
ChartAxis NiceAxis(std::int64_t lo, std::int64_t hi, int maxIntervals = CHART_MAX_INTERVALS);
// The score axis always shows 0 beside the scores.
ChartAxis ScoreAxis(std::span<const int> scores);
// The ply axis runs from 0 to the last ply.
ChartAxis PlyAxis(std::size_t plies);
