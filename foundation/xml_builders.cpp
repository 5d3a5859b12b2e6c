/*
 * Builds XML fragments as strings. Every element starts from XmlTag or OpenWithAttrs, and all
 * escaping goes through xml_escape.h: text through AppendXmlText, attribute values through
 * AppendXmlAttrValue.
 */
#include "xml_builders.h"

#include "xml_escape.h"

namespace {

// "<name a="1" b="2" ", each attribute followed by a blank.
std::string OpenWithAttrs(std::string_view name, const XmlAttrList& attributes) {
  std::string out = "<";
  out += name;
  // The blank after the name is written even when there are no attributes, so an empty list gives
  // "<name >" and "<name />".
  out += ' ';
  for (const auto& [key, value] : attributes) {
    out += key;
    out += "=\"";
    AppendXmlAttrValue(out, value);
    out += "\" ";
  }
  return out;
}

}  // namespace

std::string XmlTag(std::string_view name, bool opening) {
  std::string out = opening ? "<" : "</";
  out += name;
  out += '>';
  return out;
}

std::string XmlElement(std::string_view name, std::string_view text) {
  std::string out = XmlTag(name, true);
  AppendXmlText(out, text);
  return out + XmlTag(name, false);
}

std::string XmlElementWithAttrs(std::string_view name, std::string_view text, const XmlAttrList& attributes,
                                bool leaveOpen) {
  std::string out = OpenWithAttrs(name, attributes) + '>';
  AppendXmlText(out, text);
  return leaveOpen ? out : out + XmlTag(name, false);
}

std::string XmlEmptyElementWithAttrs(std::string_view name, const XmlAttrList& attributes) {
  return OpenWithAttrs(name, attributes) + "/>";
}
