/*
 * Seeds a new generator from the clock on every call, then draws uniformly between 0 and n.
 */
#include "random_int.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>

int RandomInt(int n) {
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::mt19937 generator(static_cast<std::uint32_t>(ticks));
  std::uniform_int_distribution<int> draw(std::min(0, n), std::max(0, n));
  return draw(generator);
}
