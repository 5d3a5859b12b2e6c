/*
 * Converts between GBK, UTF-16 and UTF-8 through iconv, in layers. ToCString calls AnsiToCString,
 * then AnsiToWString, then AnsiToWide936, and ToStdString mirrors that chain the other way. Each
 * layer adds its own check on empty input or on the result code. The buffer layer sizes a
 * zero-filled work buffer, and the system layer converts into it while keeping a zero at the end.
 * Input and output are both cut at their first zero.
 */
#include "text_encoding.h"

#include <algorithm>

#include "iconv_convert.h"
#include "no_memory.h"

namespace {

std::string_view UpToZero(std::string_view s) { return s.substr(0, s.find('\0')); }
std::u16string_view UpToZero(std::u16string_view s) { return s.substr(0, s.find(u'\0')); }

}  // namespace

int AnsiToWide936(std::string_view gbk, std::span<char16_t> buffer) {
  gbk = UpToZero(gbk);
  // The output capacity is the buffer's size in bytes, and unreadable bytes become a UTF-16LE "?".
  IconvResult r = IconvConvert("GBK", "UTF-16LE", gbk, Utf16LeBytes(u"?"), buffer.size_bytes());
  std::u16string converted = UnitsFromUtf16Le(r.bytes);
  std::u16string_view units = UpToZero(converted);
  // The buffer keeps a terminating zero unit.
  if (r.status != IconvStatus::Done || units.empty() || units.size() >= buffer.size()) return RC_CONVERSION_FAILED;
  std::copy(units.begin(), units.end(), buffer.begin());
  return static_cast<int>(units.size());
}

int WideToAnsi936(std::u16string_view text, std::span<char> buffer) {
  text = UpToZero(text);
  IconvResult r = IconvConvert("UTF-16LE", "GBK", Utf16LeBytes(text), "?", buffer.size());
  std::string_view gbk = UpToZero(r.bytes);
  if (r.status != IconvStatus::Done || gbk.empty() || gbk.size() >= buffer.size()) return RC_CONVERSION_FAILED;
  std::copy(gbk.begin(), gbk.end(), buffer.begin());
  // Returns the count of source units, not of bytes written.
  return static_cast<int>(text.size());
}

int AnsiToWString(std::string_view gbk, std::u16string& text) {
  if (gbk.empty()) return RC_EMPTY_ARGUMENT;
  return CatchNoMemory([&] {
    // 2n+2 units for n bytes: a 4-byte input gets a 10-unit buffer.
    std::u16string buffer(2 * gbk.size() + 2, u'\0');
    if (AnsiToWide936(gbk, buffer) <= 0) return RC_SYSTEM_CALL_FAILED;
    text.assign(UpToZero(buffer));
    return RC_OK;
  });
}

int CStringToCStringA(std::u16string_view text, std::string& gbk) {
  if (text.empty()) return RC_EMPTY_ARGUMENT;
  return CatchNoMemory([&] {
    std::string buffer(2 * text.size() + 2, '\0');
    // 3 units get an 8-byte buffer, of which at most 7 bytes are kept.
    if (WideToAnsi936(text, buffer) < 1) return RC_SYSTEM_CALL_FAILED;
    gbk.assign(UpToZero(buffer));
    return RC_OK;
  });
}

int AnsiToCString(std::string_view gbk, std::u16string& text) {
  return gbk.empty() ? RC_EMPTY_INPUT : AnsiToWString(gbk, text);
}

int CStringToStd(std::u16string_view text, std::string& gbk) {
  return text.empty() ? RC_EMPTY_INPUT : CStringToCStringA(text, gbk);
}

std::u16string ToCString(std::string_view gbk) {
  std::u16string text;
  // Any code below zero gives an empty text.
  if (gbk.empty() || AnsiToCString(gbk, text) < 0) return {};
  return text;
}

std::u16string Utf8ToCString(std::string_view utf8) {
  // The status is not checked, so whatever was converted is returned.
  return UnitsFromUtf16Le(IconvConvert("UTF-8", "UTF-16LE", utf8, Utf16LeBytes(u"?"), 2 * utf8.size() + 2).bytes);
}

std::string ToStdString(std::u16string_view text) {
  std::string gbk;
  if (text.empty() || CStringToStd(text, gbk) < 0) return {};
  return gbk;
}

int ConvertCharset(const char* from, const char* to, std::string_view input, std::string& output) {
  if (input.empty()) return RC_EMPTY_ARGUMENT;
  // 6 bytes for each input byte; a result that fills the capacity exactly also counts as a
  // failure.
  const std::size_t capacity = 6 * input.size();
  return CatchNoMemory([&] {
    IconvResult r = IconvConvert(from, to, input, {}, capacity);
    if (r.status == IconvStatus::Overflow || r.bytes.size() == capacity) return RC_CONVERSION_FAILED;
    output.assign(UpToZero(r.bytes));
    // A 10-byte input has a capacity of 60; a 12-byte output returns 48.
    return static_cast<int>(capacity - r.bytes.size());
  });
}
