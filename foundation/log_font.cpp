/*
 * Writes a LOGFONTW as one line of space-separated decimal tokens and reads it back: the signature
 * as its length and then its characters, the library version, two class numbers, then every font
 * field in a fixed order. TokenWriter joins numbers with single spaces. TokenReader splits the
 * text on whitespace and throws runtime_error for a token that is not a whole integer in the range
 * its caller gives. SaveLogFontFields and LoadLogFontFields must list the fields in the same
 * order.
 */
#include "log_font.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <vector>

#include "split_text.h"

namespace {

constexpr std::string_view kSignature = "serialization::archive";
// The highest version that LogFontFromString accepts; any lower version is read as well.
constexpr int kLibraryVersion = 13;

class TokenWriter {
 public:
  // Each value goes through long long, so char16_t and uint8_t fields are written as numbers
  // rather than characters.
  template <typename T>
  void operator()(T value) {
    if (!text_.empty()) text_ += ' ';
    text_ += std::to_string(static_cast<long long>(value));
  }
  // Writes the length and then the word, so the signature becomes "22 serialization::archive".
  void Word(std::string_view word) {
    (*this)(word.size());
    text_ += ' ';
    text_ += word;
  }
  std::string& Text() { return text_; }

 private:
  std::string text_;
};

class TokenReader {
 public:
  // Empty pieces are dropped, so a run of blanks or line breaks counts as a single separator.
  explicit TokenReader(std::string_view text) { SplitString(text, " \t\r\n", tokens_); }

  template <typename T>
  void operator()(T& value, long long lo, long long hi) {
    const std::string& token = Next();
    long long n = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), n);
    if (ec != std::errc() || end != token.data() + token.size() || n < lo || n > hi)
      throw std::runtime_error("input stream error");
    value = static_cast<T>(n);
  }
  // Throws once the tokens run out, so a cut-off record fails instead of leaving fields unread.
  const std::string& Next() {
    if (next_ == tokens_.size()) throw std::runtime_error("input stream error");
    return tokens_[next_++];
  }

 private:
  std::vector<std::string> tokens_;
  std::size_t next_ = 0;
};

constexpr long long kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();

// The face name is written as its array size and then every unit, including the trailing zeros.
void SaveLogFontFields(const LOGFONTW& f, TokenWriter& out) {
  for (std::int32_t v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight}) out(v);
  for (std::uint8_t v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                         f.lfQuality, f.lfPitchAndFamily})
    out(v);
  out(f.lfFaceName.size());
  for (char16_t u : f.lfFaceName) out(u);
}

void LoadLogFontFields(TokenReader& in, LOGFONTW& f) {
  for (std::int32_t* v : {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight})
    in(*v, kInt32Min, kInt32Max);
  // A height no font dialog offers would show the texts as empty boxes, or not at all.
  f.lfHeight = std::clamp(f.lfHeight, -LOGFONT_MAX_HEIGHT, LOGFONT_MAX_HEIGHT);
  for (std::uint8_t* v : {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet, &f.lfOutPrecision,
                          &f.lfClipPrecision, &f.lfQuality, &f.lfPitchAndFamily})
    in(*v, 0, 255);
  // The count is taken only up to the array size; the writer always writes the full size, so its
  // own records pass.
  std::size_t count = 0;
  in(count, 0, kInt32Max);
  if (count > f.lfFaceName.size()) throw std::runtime_error("array size too short");
  // A short name leaves no unit of an older one behind, and a full one still ends in a zero.
  f.lfFaceName.fill(u'\0');
  for (std::size_t i = 0; i < count; ++i) in(f.lfFaceName[i], 0, 0xFFFF);
  f.lfFaceName.back() = u'\0';
}

}  // namespace

// Zeroing the whole record first makes every face unit after the copied ones zero.
void InitDefaultLogFont(LOGFONTW& font) {
  font = LOGFONTW{};
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  std::u16string_view face = u"微软雅黑";
  std::copy(face.begin(), face.end(), font.lfFaceName.begin());
}

int LogFontToString(const LOGFONTW& font, std::string& text) {
  TokenWriter out;
  out.Word(kSignature);
  out(kLibraryVersion);
  // The two values that LogFontFromString reads into classInfo and then ignores.
  out(0);  // not tracked
  out(0);  // class version
  SaveLogFontFields(font, out);
  text = std::move(out.Text());
  return RC_OK;
}

int LogFontFromString(std::string_view text, LOGFONTW& font) {
  if (text.empty()) return RC_EMPTY_ARGUMENT;
  try {
    TokenReader in(text);
    std::size_t length = 0;
    in(length, 0, kInt32Max);
    // Both the length token and the word itself must match.
    if (length != kSignature.size() || in.Next() != kSignature) throw std::runtime_error("invalid signature");
    int version = 0;
    in(version, kInt32Min, kInt32Max);
    if (version > kLibraryVersion) throw std::runtime_error("unsupported version");
    int classInfo = 0;
    in(classInfo, kInt32Min, kInt32Max);
    // The second read overwrites the first; each is only checked for being an int32.
    in(classInfo, kInt32Min, kInt32Max);
    LOGFONTW read;
    LoadLogFontFields(in, read);
    // The record is copied only after every field has been read, so a failure leaves `font` as it
    // was.
    font = read;
  } catch (const std::runtime_error& e) {
    std::cout << "string2collection: " << e.what() << "\r\n";
    return RC_CONVERSION_FAILED;
  }
  return RC_OK;
}
