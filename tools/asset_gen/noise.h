// Deterministic lattice noise for the textures: the same seed gives the same field on
// every run. A period above 0 makes the field repeat every `period` lattice cells, so
// that a tile of that many cells joins its neighbours without a seam.
#pragma once

#include <cstdint>

// In [0, 1), one value per lattice point.
float Hash01(int x, int y, std::uint32_t seed);
// Smooth noise in [0, 1) with a lattice cell of size 1.
float ValueNoise(float x, float y, std::uint32_t seed, int period = 0);
// Octaves of ValueNoise, each twice as fine and half as strong; in [0, 1).
float FractalNoise(float x, float y, std::uint32_t seed, int octaves, int period = 0);
