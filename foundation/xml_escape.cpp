#include "xml_escape.h"

#include <algorithm>

namespace {

void AppendCharRef(std::string& out, char c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  auto byte = static_cast<unsigned char>(c);
  out += "&#x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
  out += ';';
}

// A zero byte stays as it is: it ends the text TinyXML parses, so such a text is refused.
void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&apos;";
      break;
    default:
      if (c != '\0' && static_cast<unsigned char>(c) < 0x20)
        AppendCharRef(out, c);
      else
        out += c;
  }
}

// Character data is read without references, and reading a file turns CR LF into LF: a
// new section starts between the two.
void AppendCharacterData(std::string& out, std::string_view blanks) {
  out += "<![CDATA[";
  for (std::size_t i = 0; i < blanks.size(); ++i) {
    if (i > 0 && blanks[i - 1] == '\r' && blanks[i] == '\n') out += "]]><![CDATA[";
    out += blanks[i];
  }
  out += "]]>";
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
  if (!text.empty() && std::ranges::all_of(text, IsXmlBlank)) {
    AppendCharacterData(out, text);
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A single blank between two other characters is the one blank condensing keeps.
    bool kept = c == ' ' && i > 0 && i + 1 < text.size() && !IsXmlBlank(text[i - 1]) && !IsXmlBlank(text[i + 1]);
    if (IsXmlBlank(c) && !kept)
      AppendCharRef(out, c);
    else
      AppendEscaped(out, c);
  }
}

void AppendXmlAttrValue(std::string& out, std::string_view value) {
  for (char c : value) AppendEscaped(out, c);
}
