/*
 * Builds BMP files byte by byte from a BmpFixture: a 14-byte file header, the info header, a
 * colour table, then pixel rows padded to four bytes. Fields such as infoSize, pixelOffset and
 * cutPixelBytes are written as given, so a fixture can make headers that disagree with the data.
 * BmpColourTableSize decides the table length, and AppendColourTable writes the content it
 * implies.
 */
#include "bmp_writer.h"

#include <algorithm>
#include <cstdlib>

#include "byte_writer.h"

std::uint32_t BmpColourTableSize(const BmpFixture& f) {
  // Bit fields at 16 or 32 bits take three 4-byte masks, 12 bytes.
  if (f.compression == 3 && (f.bitCount == 16 || f.bitCount == 32)) return 12;
  if (f.usedColours != 0) return 4 * f.usedColours;
  // Without an explicit count, a palette image has 2^bitCount entries of 4 bytes each. For
  // example, 8 bits gives 4 << 8 = 1024 bytes.
  if (f.bitCount <= 8) return 4u << f.bitCount;
  return 0;
}

namespace {

void AppendColourTable(std::string& out, const BmpFixture& f) {
  const std::uint32_t size = BmpColourTableSize(f);
  if (size == 12) {
    const bool wide = f.bitCount == 32;
    AppendUInt32(out, wide ? 0xFF0000u : 0xF800u);
    AppendUInt32(out, wide ? 0x00FF00u : 0x07E0u);
    AppendUInt32(out, wide ? 0x0000FFu : 0x001Fu);
    return;
  }
  // A grey ramp.
  for (std::uint32_t i = 0; i < size / 4; ++i) {
    // For 256 entries, i * 255 / 255 runs 0 to 255. The max keeps a one-entry table from dividing
    // by zero.
    const auto grey = static_cast<std::uint8_t>(i * 255 / std::max<std::uint32_t>(1, size / 4 - 1));
    // Multiplying by 0x010101 copies the grey into the blue, green and red bytes.
    AppendUInt32(out, grey * 0x010101u);
  }
}

void AppendPixelRow(std::string& out, const BmpFixture& f, int y) {
  const std::size_t start = out.size();
  for (int x = 0; x < f.width; ++x) {
    const std::uint32_t rgb = f.colour(x, y);
    if (f.bitCount == 24 || f.bitCount == 32) {
      out += static_cast<char>(rgb & 0xFF);
      out += static_cast<char>(rgb >> 8 & 0xFF);
      out += static_cast<char>(rgb >> 16 & 0xFF);
      if (f.bitCount == 32) out += '\0';
    } else if (f.bitCount == 16) {
      AppendUInt16(out, 0);
    }
  }
  // Palette rows carry index 0 everywhere, ceil(width * bits / 8) bytes. For example, width 4 at 4
  // bits is 2 bytes, padded below to 4.
  if (f.bitCount < 16) out.append((static_cast<std::size_t>(f.width) * f.bitCount + 7) / 8, '\0');
  while ((out.size() - start) % 4 != 0) out += '\0';
}

}  // namespace

std::string BmpFile(const BmpFixture& f) {
  // 14 bytes of file header plus a 40-byte info header, whatever infoSize claims.
  const std::uint32_t natural = 54 + BmpColourTableSize(f);
  const std::uint32_t offset = f.pixelOffset.value_or(natural);
  const int rows = std::abs(f.height);

  std::string info;
  AppendUInt32(info, f.infoSize);
  AppendUInt32(info, static_cast<std::uint32_t>(f.width));
  AppendUInt32(info, static_cast<std::uint32_t>(f.height));
  AppendUInt16(info, 1);
  AppendUInt16(info, f.bitCount);
  AppendUInt32(info, f.compression);
  AppendUInt32(info, 0);     // image size, may be 0 for uncompressed images
  AppendUInt32(info, 2835);  // 72 dpi
  AppendUInt32(info, 2835);
  AppendUInt32(info, f.usedColours);
  AppendUInt32(info, 0);
  AppendColourTable(info, f);
  // A smaller offset adds no bytes, so the pixels then start beyond where the header points.
  if (14 + info.size() < offset) info.append(offset - 14 - info.size(), '\0');

  std::string pixels;
  // A positive height stores rows bottom-up, so the first stored row is the bottom one, y = rows -
  // 1.
  for (int row = 0; row < rows; ++row) AppendPixelRow(pixels, f, f.height > 0 ? rows - 1 - row : row);
  pixels.resize(pixels.size() - std::min<std::size_t>(f.cutPixelBytes, pixels.size()));

  std::string out = "BM";
  // The size field counts the bytes actually written, after any cut.
  AppendUInt32(out, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
  AppendUInt32(out, 0);
  AppendUInt32(out, offset);
  return out + info + pixels;
}
