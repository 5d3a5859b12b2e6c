// Little-endian numbers appended to the bytes of a file header.
#pragma once

#include <QByteArray>

#include <cstdint>

inline void PutLe16(QByteArray& out, std::uint16_t value) {
  out += char(value & 0xff);
  out += char(value >> 8);
}

inline void PutLe32(QByteArray& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += char((value >> (8 * i)) & 0xff);
}
