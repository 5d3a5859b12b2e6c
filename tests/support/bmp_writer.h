// Writes Windows ".bmp" files for tests: sound ones, or ones broken in one chosen way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct BmpFixture {
  std::int32_t width = 4;
  std::int32_t height = 2;  // negative: rows stored top-down
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;  // 1 and 2 run-length, 3 bit fields
  std::uint32_t usedColours = 0;
  std::uint32_t infoSize = 40;
  // The pixel offset of the file header; by default what the headers require. The colour
  // table is padded with zeros up to a larger offset.
  std::optional<std::uint32_t> pixelOffset;
  // Bytes left off the end of the pixel data.
  std::uint32_t cutPixelBytes = 0;
  // 0xRRGGBB of each pixel, y counted from the top; 16-bit and palette images store 0.
  std::function<std::uint32_t(int x, int y)> colour = [](int, int) { return 0x336699u; };
};

// Bytes of the colour table that the headers of the fixture require.
std::uint32_t BmpColourTableSize(const BmpFixture& fixture);
std::string BmpFile(const BmpFixture& fixture);
