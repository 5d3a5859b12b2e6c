// Texts and attribute values written as XML so that TinyXML, which condenses white space
// in texts, reads back every byte.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

// White space as TinyXML's parser sees it.
inline bool IsXmlBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r'; }

// Only what XML allows in no text as it is gets an entity: "&", "<", the ">" of "]]>", and
// control characters as references. A blank that the condensing would merge or drop becomes
// a reference too; a text of blanks alone, which the parser would drop whatever its spelling,
// becomes character data, or references where it holds a CR. Quotes stay as they are.
void AppendXmlText(std::string& out, std::string_view text);
// A value in double quotes: "&", "<", the double quote and control characters get an entity,
// everything else, blanks among them, stays as it is.
void AppendXmlAttrValue(std::string& out, std::string_view value);
