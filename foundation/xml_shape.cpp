#include "xml_shape.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "xml_escape.h"

namespace {

bool IsNameStart(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 127 || std::isalpha(byte) || c == '_';
}

bool IsNameChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 127 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A text of blanks, plain or as numeric references, read as a reader of XML reads it; false
// for any other text and for one without a reference.
bool ReadReferencedBlanks(std::string_view text, std::string& blanks) {
  bool referenced = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsXmlBlank(text[i])) {
      blanks += text[i];
      continue;
    }
    if (text[i] != '&' || i + 1 >= text.size() || text[i + 1] != '#') return false;
    const bool hex = i + 2 < text.size() && text[i + 2] == 'x';
    const char* last = text.data() + text.size();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i + (hex ? 3 : 2), last, value, hex ? 16 : 10);
    if (error != std::errc() || end == last || *end != ';' || value > 0xFF || !IsXmlBlank(static_cast<char>(value)))
      return false;
    blanks += static_cast<char>(value);
    referenced = true;
    i = static_cast<std::size_t>(end - text.data());
  }
  return referenced;
}

// Each step mirrors one of the parser's: where the parser fails, the scan fails too, and
// where it stops reading a document, the scan ends.
class ShapeScanner {
 public:
  explicit ShapeScanner(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  XmlShape Scan() {
    XmlShape shape;
    int open = 0;
    bool afterStartTag = false;  // what follows is the start of an element's text
    for (;;) {
      const std::size_t textFrom = pos_;
      const bool elementText = std::exchange(afterStartTag, false);
      SkipBlanks();
      if (AtEnd()) {
        shape.readable = open == 0;
        return shape;
      }
      if (Cur() != '<') {
        // Text after the last top-level node ends the document.
        if (open == 0) {
          shape.readable = true;
          return shape;
        }
        if (!Text()) return shape;
        if (std::string blanks; elementText && StartsWith("</") &&
                                ReadReferencedBlanks(text_.substr(textFrom, pos_ - textFrom), blanks))
          shape.referencedBlanks.push_back({textFrom, pos_, std::move(blanks)});
      } else if (open > 0 && At(pos_ + 1) == '/') {
        if (!EndTag()) return shape;
        --open;
      } else if (StartsWithNoCase("<?xml")) {
        Declaration();
      } else if (StartsWith("<!--")) {
        SkipPast(4, "-->");
      } else if (StartsWith("<![CDATA[")) {
        SkipPast(9, "]]>");
      } else if (StartsWith("<!") || !IsNameStart(At(pos_ + 1))) {
        SkipPast(1, ">");
      } else {
        int attributes = 0;
        bool opened = false;
        if (!StartTag(attributes, opened)) return shape;
        shape.depth = std::max(shape.depth, open + 1);
        shape.attributes = std::max(shape.attributes, attributes);
        if (opened) ++open;
        afterStartTag = opened;
      }
    }
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  char Cur() const { return At(pos_); }
  bool StartsWith(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
  bool StartsWithNoCase(std::string_view lower) const {
    for (std::size_t i = 0; i < lower.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(At(pos_ + i))) != lower[i]) return false;
    return true;
  }
  void SkipBlanks() {
    while (!AtEnd() && IsXmlBlank(text_[pos_])) ++pos_;
  }
  // Past the end marker after the opening of `skip` bytes; an open end runs to the end.
  void SkipPast(std::size_t skip, std::string_view end) {
    std::size_t at = text_.find(end, pos_ + skip);
    pos_ = at == text_.npos ? text_.size() : at + end.size();
  }

  // A numeric reference runs to the next ";" wherever that is, as long as the digits
  // before it are valid, so it may swallow markup.
  bool Entity() {
    if (At(pos_ + 1) != '#' || At(pos_ + 2) == '\0') {
      ++pos_;
      return true;
    }
    bool hex = At(pos_ + 2) == 'x';
    std::size_t end = text_.find(';', pos_ + (hex ? 3 : 2));
    if (end == text_.npos) return false;
    for (std::size_t i = end - 1; text_[i] != (hex ? 'x' : '#'); --i)
      if (!(hex ? IsHexDigit(text_[i]) : IsDigit(text_[i]))) return false;
    pos_ = end + 1;
    return true;
  }

  bool Name() {
    if (!IsNameStart(Cur())) return false;
    while (IsNameChar(Cur())) ++pos_;
    return true;
  }

  bool Attribute() {
    if (!Name() || AtEnd()) return false;
    SkipBlanks();
    if (Cur() != '=') return false;
    ++pos_;
    SkipBlanks();
    if (AtEnd()) return false;
    char quote = Cur();
    if (quote == '"' || quote == '\'') {
      ++pos_;
      while (!AtEnd() && Cur() != quote)
        if (Cur() != '&')
          ++pos_;
        else if (!Entity())
          return false;
      if (AtEnd()) return false;
      ++pos_;
    } else {
      for (; !AtEnd() && !IsXmlBlank(Cur()) && Cur() != '/' && Cur() != '>'; ++pos_)
        if (Cur() == '"' || Cur() == '\'') return false;
    }
    return !AtEnd();
  }

  // Only the three names the parser knows are read as attributes; a failure ends the
  // document.
  void Declaration() {
    pos_ += 5;
    while (!AtEnd()) {
      if (Cur() == '>') {
        ++pos_;
        return;
      }
      SkipBlanks();
      if (AtEnd()) break;
      if (StartsWithNoCase("version") || StartsWithNoCase("encoding") || StartsWithNoCase("standalone")) {
        if (!Attribute()) break;
      } else {
        while (!AtEnd() && Cur() != '>' && !IsXmlBlank(Cur())) ++pos_;
      }
    }
    pos_ = text_.size();
  }

  bool StartTag(int& attributes, bool& opened) {
    ++pos_;
    SkipBlanks();
    if (!Name() || AtEnd()) return false;
    for (;;) {
      SkipBlanks();
      if (AtEnd()) return false;
      if (Cur() == '/') {
        if (At(pos_ + 1) != '>') return false;
        pos_ += 2;
        opened = false;
        return true;
      }
      if (Cur() == '>') {
        ++pos_;
        opened = true;
        return true;
      }
      if (!Attribute()) return false;
      ++attributes;
    }
  }

  bool EndTag() {
    pos_ += 2;
    if (!Name()) return false;
    SkipBlanks();
    if (Cur() != '>') return false;
    ++pos_;
    return true;
  }

  // Text ends at the next "<", which must not be the last character.
  bool Text() {
    while (!AtEnd() && Cur() != '<')
      if (Cur() != '&')
        ++pos_;
      else if (!Entity())
        return false;
    return pos_ + 1 < text_.size();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

XmlShape MeasureXmlShape(std::string_view text) { return ShapeScanner(text).Scan(); }

bool XmlShapeWithinLimits(const XmlShape& shape) {
  return shape.readable && shape.depth <= kXmlMaxDepth && shape.attributes <= kXmlMaxAttributes;
}

bool XmlWithinLimits(std::string_view text) {
  return text.size() <= kXmlMaxBytes && XmlShapeWithinLimits(MeasureXmlShape(text));
}
