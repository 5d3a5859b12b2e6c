/*
 * Builds a whole RIFF WAVE file in memory: the RIFF header, a 16-byte PCM format chunk for a
 * single channel, and a data chunk of little-endian 16-bit samples.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "le_bytes.h"

namespace {

constexpr int kBitsPerSample = 16;
constexpr int kBlockAlign = kBitsPerSample / 8;  // one channel

}  // namespace

QByteArray EncodeWav16(std::span<const float> samples, int sampleRate) {
  const auto dataBytes = std::uint32_t(samples.size() * kBlockAlign);
  QByteArray out;
  out += "RIFF";
  // The RIFF size counts what follows its field: 4 bytes of "WAVE", 24 of the format chunk and 8
  // of the data chunk's header, hence 36 plus the data.
  PutLe32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutLe32(out, 16);  // size of the format chunk
  PutLe16(out, 1);   // PCM
  PutLe16(out, 1);   // mono
  PutLe32(out, std::uint32_t(sampleRate));
  PutLe32(out, std::uint32_t(sampleRate * kBlockAlign));
  PutLe16(out, kBlockAlign);
  PutLe16(out, kBitsPerSample);
  out += "data";
  PutLe32(out, dataBytes);
  // Clamped samples scale symmetrically, so 1.0 gives 32767 and -1.0 gives -32767; the cast
  // through int16_t keeps the two's-complement bits that PutLe16 writes.
  for (float s : samples) PutLe16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  return out;
}
