// One pass of iconv over a whole text, shared by the encoding conversions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class IconvStatus { Done, NotOpened, Overflow };

struct IconvResult {
  IconvStatus status = IconvStatus::Done;
  std::string bytes;
};

// Converts `input` from one iconv encoding to another into at most `capacity` bytes.
// Each sequence that is invalid, or names a character the target lacks, is passed over
// and `substitute` (bytes in the target encoding, possibly empty) is written in its
// place; a sequence cut short at the end of the input ends the conversion there.
IconvResult IconvConvert(const char* from, const char* to, std::string_view input, std::string_view substitute,
                         std::size_t capacity);

// UTF-16 units and their little-endian bytes, as iconv's "UTF-16LE" reads and writes them.
std::string Utf16LeBytes(std::u16string_view units);
std::u16string UnitsFromUtf16Le(std::string_view bytes);
