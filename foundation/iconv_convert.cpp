#include "iconv_convert.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "text_case.h"

namespace {

bool InRange(unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

// Bytes of one unreadable character at the start of `rest`, so that a pair or a
// surrogate is passed over whole and the bytes after it keep their alignment.
std::size_t InvalidSequenceLength(std::string_view from, std::string_view rest) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  if (EqualsNoCase(from, "UTF-16LE")) {
    if (rest.size() >= 4 && InRange(byte(1), 0xD8, 0xDB) && InRange(byte(3), 0xDC, 0xDF)) return 4;
    return std::min<std::size_t>(2, rest.size());
  }
  if (EqualsNoCase(from, "GBK")) {
    bool pair = rest.size() >= 2 && InRange(byte(0), 0x81, 0xFE) &&
                (InRange(byte(1), 0x40, 0x7E) || InRange(byte(1), 0x80, 0xFE));
    return pair ? 2 : 1;
  }
  if (EqualsNoCase(from, "UTF-8")) {
    std::size_t length = InRange(byte(0), 0xC2, 0xDF)   ? 2
                         : InRange(byte(0), 0xE0, 0xEF) ? 3
                         : InRange(byte(0), 0xF0, 0xF4) ? 4
                                                        : 1;
    if (length > rest.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
      if (!InRange(byte(i), 0x80, 0xBF)) return 1;
    return length;
  }
  return 1;
}

struct IconvCloser {
  void operator()(iconv_t cd) const { iconv_close(cd); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

// Opening a converter costs more than converting a short text such as a move comment, so
// each thread keeps the converters it has opened and puts one back to its initial state
// before each use. Null when iconv knows no such pair.
iconv_t CachedConverter(const char* from, const char* to) {
  struct Entry {
    std::string from, to;
    IconvHandle cd;
  };
  thread_local std::vector<Entry> cache;
  for (Entry& e : cache)
    if (e.from == from && e.to == to) {
      iconv(e.cd.get(), nullptr, nullptr, nullptr, nullptr);
      return e.cd.get();
    }
  iconv_t raw = iconv_open(to, from);
  if (raw == reinterpret_cast<iconv_t>(-1)) return nullptr;
  cache.push_back({from, to, IconvHandle(raw)});
  return raw;
}

}  // namespace

IconvResult IconvConvert(const char* from, const char* to, std::string_view input, std::string_view substitute,
                         std::size_t capacity) {
  IconvResult result;
  iconv_t cd = CachedConverter(from, to);
  if (!cd) {
    result.status = IconvStatus::NotOpened;
    return result;
  }
  std::string buffer(capacity, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = buffer.data();
  std::size_t outLeft = buffer.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      result.status = IconvStatus::Overflow;
      break;
    }
    if (errno != EILSEQ) break;  // EINVAL: the input ends inside a sequence
    std::size_t skip = InvalidSequenceLength(from, std::string_view(in, inLeft));
    in += skip;
    inLeft -= skip;
    if (substitute.size() > outLeft) {
      result.status = IconvStatus::Overflow;
      break;
    }
    out = std::copy(substitute.begin(), substitute.end(), out);
    outLeft -= substitute.size();
  }
  buffer.resize(buffer.size() - outLeft);
  result.bytes = std::move(buffer);
  return result;
}

std::string Utf16LeBytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(2 * units.size());
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

std::u16string UnitsFromUtf16Le(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  return units;
}
