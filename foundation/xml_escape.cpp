#include "xml_escape.h"

#include <algorithm>

namespace {

// The shortest reference: decimal.
void AppendCharRef(std::string& out, char c) {
  out += "&#";
  out += std::to_string(static_cast<unsigned char>(c));
  out += ';';
}

bool IsControl(char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x20; }

// The characters XML allows in no text or value as they are. A zero byte stays as it is: it
// ends the text TinyXML parses, so such a text is refused.
bool AppendMarkup(std::string& out, char c) {
  if (c == '&')
    out += "&amp;";
  else if (c == '<')
    out += "&lt;";
  else if (IsControl(c))
    AppendCharRef(out, c);
  else
    return false;
  return true;
}

// A text of blanks alone, which TinyXML drops unless it is character data. Every reader of
// XML turns a CR in character data into a line feed, so a text that holds one is written as
// references, which the program's reader keeps too (xml_shape.h).
void AppendBlanks(std::string& out, std::string_view blanks) {
  if (blanks.find('\r') == blanks.npos) {
    out += "<![CDATA[";
    out += blanks;
    out += "]]>";
    return;
  }
  for (char c : blanks) AppendCharRef(out, c);
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
  if (!text.empty() && std::ranges::all_of(text, IsXmlBlank)) {
    AppendBlanks(out, text);
    return;
  }
  bool blankWritten = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Condensing turns a run of plain blanks between two other characters into one blank,
    // and drops those at either end: a blank not at an end and not after a plain one is
    // written plainly, every other blank as a reference.
    const bool plainBlank = c == ' ' && i > 0 && i + 1 < text.size() && !blankWritten;
    blankWritten = plainBlank;
    if (plainBlank)
      out += c;
    else if (IsXmlBlank(c))
      AppendCharRef(out, c);
    else if (c == '>' && i >= 2 && text[i - 1] == ']' && text[i - 2] == ']')
      out += "&gt;";  // "]]>" ends character data, so no text holds it
    else if (!AppendMarkup(out, c))
      out += c;
  }
}

void AppendXmlAttrValue(std::string& out, std::string_view value) {
  for (char c : value) {
    if (c == '"')
      out += "&quot;";
    else if (!AppendMarkup(out, c))
      out += c;
  }
}
