// Texts and attribute values written as XML so that TinyXML, which condenses white space
// in texts, reads back every byte.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

// White space as TinyXML's parser sees it.
inline bool IsXmlBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r'; }

// Markup characters become entities and control characters references. A blank that the
// condensing would merge or drop becomes a reference too; a text of blanks alone, which
// the parser would drop whatever its spelling, becomes character data.
void AppendXmlText(std::string& out, std::string_view text);
// Attribute values keep their white space when parsed; only markup and control characters
// are replaced.
void AppendXmlAttrValue(std::string& out, std::string_view value);
