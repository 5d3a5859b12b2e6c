/*
 * Deterministic noise in three layers: Hash01 scrambles a lattice point and a seed into a
 * fraction, ValueNoise blends the four surrounding lattice hashes with smoothstep weights, and
 * FractalNoise sums several ValueNoise octaves. Wrapping lattice indices by the period is what
 * makes a field tile.
 */
#include "noise.h"

#include <cmath>

namespace {

// The second modulo fixes negatives: Wrap(-1, 4) gives 3, not -1.
int Wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float Hash01(int x, int y, std::uint32_t seed) {
  std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return float(h >> 8) / float(1u << 24);
}

float ValueNoise(float x, float y, std::uint32_t seed, int period) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = int(fx), y0 = int(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  const int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
  const int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
  const float top = Hash01(xa, ya, seed) + tx * (Hash01(xb, ya, seed) - Hash01(xa, ya, seed));
  const float bottom = Hash01(xa, yb, seed) + tx * (Hash01(xb, yb, seed) - Hash01(xa, yb, seed));
  return top + ty * (bottom - top);
}

float FractalNoise(float x, float y, std::uint32_t seed, int octaves, int period) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * ValueNoise(x, y, seed + std::uint32_t(i), period);
    total += weight;
    weight *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
    // Doubling the period along with the coordinates keeps each finer octave tiling the same area.
    period *= 2;
  }
  return sum / total;
}
