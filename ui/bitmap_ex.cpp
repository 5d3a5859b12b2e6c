/*
 * Loads a BMP by reading the whole file, checking its headers against the length of the pixel
 * data, and only then giving the bytes to Qt's decoder. The image and the file name are replaced
 * only when every step succeeds. Header fields are read little-endian at fixed offsets within the
 * 14-byte file header and the 40-byte information header.
 */
#include "bitmap_ex.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t U32(const QByteArray& bytes, int at) {
  std::uint32_t value = 0;
  // Runs from the highest byte down, so the byte at `at` ends up least significant. Callers must
  // have at + 3 in range; the largest offset read is 46, below the 54 bytes HasSoundHeaders
  // requires first.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

std::uint16_t U16(const QByteArray& bytes, int at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1])
                                                                               << 8);
}

std::int32_t I32(const QByteArray& bytes, int at) { return static_cast<std::int32_t>(U32(bytes, at)); }

bool IsKnownBitCount(std::uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bytes of the colour table between the information header and the pixels.
std::uint64_t ColourTableSize(std::uint16_t bits, std::uint32_t compression, std::uint32_t usedColours) {
  // With bit fields the table holds three 4-byte colour masks.
  if (compression == kBitFields && (bits == 16 || bits == 32)) return 12;
  if (usedColours != 0) return 4ull * usedColours;
  // A full palette of 2^bits entries of 4 bytes each, e.g. 1024 bytes for 8 bits.
  if (bits == 1 || bits == 4 || bits == 8) return 4ull << bits;
  return 0;
}

// The header checks, and pixel data at least as long as width, height, bit count and row
// padding require, so that no decoder reads past the file.
bool HasSoundHeaders(const QByteArray& file) {
  const auto size = static_cast<std::uint64_t>(file.size());
  if (size < kFileHeaderSize + kInfoHeaderSize) return false;
  if (file[0] != 'B' || file[1] != 'M' || U32(file, 14) != kInfoHeaderSize) return false;

  const std::int32_t width = I32(file, 18);
  const std::int32_t height = I32(file, 22);
  const std::uint16_t bits = U16(file, 28);
  const std::uint32_t compression = U32(file, 30);
  const std::uint64_t pixelOffset = U32(file, 10);
  // The pixels must start exactly after the headers and the colour table; any gap or overlap is
  // refused.
  if (pixelOffset != kFileHeaderSize + kInfoHeaderSize + ColourTableSize(bits, compression, U32(file, 46)))
    return false;
  if (pixelOffset > size) return false;

  const bool bitFields = compression == kBitFields && (bits == 16 || bits == 32);
  // Only uncompressed or bit-field data passes, so run-length files are refused; a negative height
  // (rows stored top-down) is allowed.
  if (compression != kRgb && !bitFields) return false;
  if (!IsKnownBitCount(bits) || width <= 0 || height == 0) return false;

  // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes for 9 of
  // pixels.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(height)));
  // Compared by division rather than multiplication, so a huge height cannot overflow; rowBytes is
  // at least 4 because width is positive, and pixelOffset <= size keeps the subtraction from
  // wrapping.
  return rows <= (size - pixelOffset) / rowBytes;
}

bool ReadWholeFile(const std::filesystem::path& path, QByteArray& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // Opened at the end, so tellg gives the file's length before seeking back to read it.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return false;
  bytes.resize(static_cast<qsizetype>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(bytes.data(), size));
}

}  // namespace

bool CBitmapEx::LoadBmpFile(const std::filesystem::path& path) {
  QByteArray file;
  if (!ReadWholeFile(path, file) || !HasSoundHeaders(file)) return false;
  QImage image = QImage::fromData(file, "BMP");
  if (image.isNull()) return false;
  image_ = std::move(image);
  fileName_ = path;
  return true;
}

void CBitmapEx::Destroy() {
  image_ = QImage();
  fileName_.clear();
}
