// The fields of generated BMP and WAV files, read straight from their bytes, as the
// program's own strict loaders see them.
#pragma once

#include <QByteArray>

#include <cstdint>

inline std::uint32_t LeAt(const QByteArray& bytes, qsizetype offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[offset + i]);
  return value;
}

struct Bmp {
  explicit Bmp(const QByteArray& file) : bytes(file) {}

  bool HasHeaders() const { return bytes.size() >= 54 && bytes.startsWith("BM"); }
  std::uint32_t PixelOffset() const { return LeAt(bytes, 10, 4); }
  std::uint32_t InfoSize() const { return LeAt(bytes, 14, 4); }
  int Width() const { return int(LeAt(bytes, 18, 4)); }
  int Height() const { return int(LeAt(bytes, 22, 4)); }  // positive: bottom-up
  int Bits() const { return int(LeAt(bytes, 28, 2)); }
  std::uint32_t Compression() const { return LeAt(bytes, 30, 4); }
  qsizetype Stride() const { return (3 * Width() + 3) & ~3; }
  bool SizeMatches() const { return bytes.size() == qsizetype(PixelOffset()) + Stride() * Height(); }

  // Red, green and blue of the pixel at (x, y), y counted from the top.
  std::uint32_t Rgb(int x, int y) const {
    const qsizetype at = PixelOffset() + (Height() - 1 - y) * Stride() + 3 * x;
    return LeAt(bytes, at, 3) & 0xffffff;  // stored blue, green, red: read little-endian, red is high
  }

  QByteArray bytes;
};

struct Wav {
  explicit Wav(const QByteArray& file) : bytes(file) {}

  bool HasHeaders() const {
    return bytes.size() >= 44 && bytes.mid(0, 4) == "RIFF" && bytes.mid(8, 8) == "WAVEfmt " &&
           bytes.mid(36, 4) == "data" && LeAt(bytes, 4, 4) == std::uint32_t(bytes.size() - 8);
  }
  int Format() const { return int(LeAt(bytes, 20, 2)); }
  int Channels() const { return int(LeAt(bytes, 22, 2)); }
  int Rate() const { return int(LeAt(bytes, 24, 4)); }
  int ByteRate() const { return int(LeAt(bytes, 28, 4)); }
  int BlockAlign() const { return int(LeAt(bytes, 32, 2)); }
  int Bits() const { return int(LeAt(bytes, 34, 2)); }
  std::uint32_t DataSize() const { return LeAt(bytes, 40, 4); }
  int Samples() const { return int(DataSize() / 2); }
  int Sample(int i) const { return std::int16_t(LeAt(bytes, 44 + 2 * i, 2)); }

  QByteArray bytes;
};
