/*
 * Encodes a QImage as an uncompressed 24-bit BMP. It converts the image to BGR byte order, writes
 * both headers little-endian, then copies the rows from the last to the first.
 */
#include "bmp_file.h"

#include <QImage>

#include <cstdint>
#include <cstring>

#include "le_bytes.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr int kPixelsPerMetre = 2835;  // 72 dots an inch

}  // namespace

QByteArray EncodeBmp24(const QImage& image) {
  // BMP keeps each pixel as blue, green, red.
  const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
  const int width = bgr.width(), height = bgr.height();
  // Rounds the row size up to a multiple of four: a width of 5 gives 15 bytes, padded to 16.
  const int stride = (3 * width + 3) & ~3;
  const std::uint32_t pixelBytes = std::uint32_t(stride) * std::uint32_t(height);

  QByteArray out;
  out += "BM";
  PutLe32(out, kPixelOffset + pixelBytes);
  PutLe32(out, 0);
  PutLe32(out, kPixelOffset);
  PutLe32(out, kInfoHeaderSize);
  PutLe32(out, std::uint32_t(width));
  PutLe32(out, std::uint32_t(height));  // positive: bottom-up rows
  PutLe16(out, 1);                      // planes
  PutLe16(out, 24);
  PutLe32(out, 0);  // no compression
  PutLe32(out, pixelBytes);
  PutLe32(out, kPixelsPerMetre);
  PutLe32(out, kPixelsPerMetre);
  PutLe32(out, 0);  // no colour table
  PutLe32(out, 0);

  const qsizetype header = out.size();
  // The zero fill supplies the padding bytes, which memcpy never touches.
  out.resize(header + qsizetype(pixelBytes), '\0');
  char* row = out.data() + header;
  // Starting at the bottom row matches the positive height written in the header.
  for (int y = height - 1; y >= 0; --y, row += stride) std::memcpy(row, bgr.constScanLine(y), std::size_t(3 * width));
  return out;
}
