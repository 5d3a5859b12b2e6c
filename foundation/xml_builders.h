// Builders of XML text, piece by piece; nothing adds line breaks. Texts and attribute
// values are escaped, so any text parses back as itself.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

// Attributes are written in ascending order of their names.
using XmlAttrList = std::map<std::string, std::string>;
using StringPair = XmlAttrList::value_type;

// "<name>" when opening, else "</name>".
std::string XmlTag(std::string_view name, bool opening);
// "<name>text</name>".
std::string XmlElement(std::string_view name, std::string_view text);
// "<name a=\"1\" b=\"2\" >text</name>", without the closing tag when `leaveOpen` is set.
std::string XmlElementWithAttrs(std::string_view name, std::string_view text, const XmlAttrList& attributes,
                                bool leaveOpen = false);
// "<name a=\"1\" />".
std::string XmlEmptyElementWithAttrs(std::string_view name, const XmlAttrList& attributes);

inline StringPair MakeAttr(const std::string& name, const std::string& value) { return {name, value}; }
inline StringPair MakeAttrRef(std::string name, std::string&& value) { return {std::move(name), std::move(value)}; }
inline StringPair MakeSecAttr(const std::string& value) { return MakeAttr("sec", value); }
