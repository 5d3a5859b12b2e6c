// Bytes of a fixed pseudo-random sequence: noise for the readers, and data zlib cannot pack.
#pragma once

#include <cstddef>
#include <random>
#include <string>

inline std::string NoiseBytes(std::size_t size, unsigned seed) {
  std::mt19937 noise(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(noise());
  return bytes;
}
