/*
 * Encodes and decodes Base64. Encoding breaks the line after every 19 groups of four characters
 * and pads a final group of one or two bytes. Decoding skips characters outside the alphabet. The
 * public functions return result codes, catch out-of-memory through CatchNoMemory, and assign
 * output only after the whole result is built.
 */
#include "base64.h"

#include <array>
#include <cstdint>

#include "no_memory.h"

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int kGroupsPerLine = 19;

constexpr std::array<int, 256> MakeValues() {
  std::array<int, 256> values{};
  values.fill(-1);
  // Each alphabet character maps to its 6-bit value, and every other byte maps to -1.
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = int(i);
  return values;
}
constexpr std::array<int, 256> kValues = MakeValues();

// Encodes the final one or two bytes with their padding.
void Base64EncodeGroup(const unsigned char* bytes, std::size_t count, std::string& out) {
  unsigned b0 = bytes[0], b1 = count > 1 ? bytes[1] : 0;
  out += kAlphabet[b0 >> 2];
  out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
  // Two bytes give three characters and one pad; one byte gives two characters and two pads. For
  // example, "M" encodes to "TQ==".
  out += count > 1 ? kAlphabet[(b1 & 15) << 2] : kPad;
  out += kPad;
}

void Base64Encode(std::string_view input, std::string& out) {
  auto bytes = reinterpret_cast<const unsigned char*>(input.data());
  std::size_t full = input.size() / 3;
  // The reserve allows four characters per full group, one more group for the tail, and CR LF for
  // each finished line.
  out.reserve(4 * (full + 1) + 2 * (full / kGroupsPerLine));
  for (std::size_t g = 0; g < full; ++g) {
    unsigned b0 = bytes[3 * g], b1 = bytes[3 * g + 1], b2 = bytes[3 * g + 2];
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    out += kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
    out += kAlphabet[b2 & 63];
    // Every 19th group ends a 76-character line, so an input of exactly 57 bytes ends in CR LF.
    if ((g + 1) % kGroupsPerLine == 0) out += "\r\n";
  }
  if (std::size_t rest = input.size() % 3) Base64EncodeGroup(bytes + 3 * full, rest, out);
}

void Base64Decode(std::string_view text, std::string& out) {
  char group[4];
  int n = 0;
  for (char c : text) {
    // Skipped characters include the CR LF the encoder inserts. Padding is kept, because it
    // decides how many bytes a group yields.
    if (c != kPad && kValues[static_cast<unsigned char>(c)] < 0) continue;
    group[n++] = c;
    if (n < 4) continue;
    n = 0;
    auto x = [&](int i) { return group[i] == kPad ? 0u : unsigned(kValues[static_cast<unsigned char>(group[i])]); };
    out += static_cast<char>((x(0) << 2 | x(1) >> 4) & 0xFF);
    // A group ending in "==" yields one byte, one ending in a single "=" yields two, and a full
    // group yields three.
    if (group[2] == kPad && group[3] == kPad) continue;
    out += static_cast<char>((x(1) << 4 | x(2) >> 2) & 0xFF);
    if (group[3] == kPad) continue;
    out += static_cast<char>((x(2) << 6 | x(3)) & 0xFF);
  }
}

}  // namespace

int Base64EncodeString(std::string_view input, std::string& output) {
  if (input.empty()) return RC_EMPTY_INPUT;
  return CatchNoMemory([&] {
    std::string encoded;
    Base64Encode(input, encoded);
    output = std::move(encoded);
    return RC_OK;
  });
}

int Base64DecodeString(std::string_view input, std::string& output) {
  if (input.empty()) return RC_EMPTY_INPUT;
  return CatchNoMemory([&] {
    std::string decoded;
    Base64Decode(input, decoded);
    // The result is cut at the first zero byte. When there is none, find gives npos and the whole
    // result is kept.
    output = decoded.substr(0, decoded.find('\0'));
    return RC_OK;
  });
}
