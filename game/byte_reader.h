// Little-endian numbers and texts read in order from a range of bytes. Every read checks
// the bytes that are left, in 64-bit arithmetic, and fails without moving when they are
// too few.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Holds a view of the bytes, not a copy, so they must outlive the reader and every view it
// returns.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Position() const { return position_; }
  // Cannot underflow, since position_ only advances by counts first checked against Left().
  std::size_t Left() const { return bytes_.size() - position_; }
  std::string_view Rest() const { return bytes_.substr(position_); }

  bool Skip(std::uint64_t count) {
    // The count is compared in 64 bits before the cast, so a count beyond size_t's range fails
    // instead of wrapping.
    if (count > Left()) return false;
    position_ += static_cast<std::size_t>(count);
    return true;
  }
  bool ReadView(std::uint64_t count, std::string_view& bytes) {
    if (count > Left()) return false;
    bytes = bytes_.substr(position_, static_cast<std::size_t>(count));
    position_ += static_cast<std::size_t>(count);
    return true;
  }
  bool ReadBytes(std::uint64_t count, std::string& bytes) {
    std::string_view view;
    if (!ReadView(count, view)) return false;
    bytes.assign(view);
    return true;
  }
  bool ReadByte(std::uint8_t& value) { return ReadLittleEndian(1, value); }
  bool ReadUInt16(std::uint16_t& value) { return ReadLittleEndian(2, value); }
  bool ReadUInt32(std::uint32_t& value) { return ReadLittleEndian(4, value); }
  bool ReadInt32(std::int32_t& value) {
    std::uint32_t bits;
    if (!ReadUInt32(bits)) return false;
    // The bits are taken as two's complement, so bytes FF FF FF FF read as -1.
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  // A 32-bit length followed by that many bytes.
  bool ReadLenView(std::string_view& text) {
    std::size_t start = position_;
    std::uint32_t length;
    if (ReadUInt32(length) && ReadView(length, text)) return true;
    // Also rewinds past the length when the bytes after it are too few: a length of 10 with 6
    // bytes left leaves the position where it was.
    position_ = start;
    return false;
  }
  bool ReadLenString(std::string& text) {
    std::string_view view;
    if (!ReadLenView(view)) return false;
    text.assign(view);
    return true;
  }

 private:
  template <typename Unsigned>
  bool ReadLittleEndian(std::size_t size, Unsigned& value) {
    if (size > Left()) return false;
    Unsigned result = 0;
    for (std::size_t i = 0; i < size; ++i)
      result = static_cast<Unsigned>(result | Unsigned(static_cast<unsigned char>(bytes_[position_ + i])) << (8 * i));
    value = result;
    position_ += size;
    return true;
  }

  std::string_view bytes_;
  std::size_t position_ = 0;
};
