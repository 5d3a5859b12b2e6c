#include "xml_readers.h"

#include "file_io.h"

bool XmlDocHolder::LoadFile(const std::filesystem::path& path) {
  std::string text;
  loaded_ = false;
  if (ReadTextFile(path, text) != 0) return false;
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return Parse(text);
}

bool XmlDocHolder::Parse(const std::string& text) {
  doc_ = TiXmlDocument();
  doc_.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  loaded_ = !doc_.Error();
  return loaded_;
}

int XmlDocHolder::SaveFile(const std::filesystem::path& path) const {
  TiXmlPrinter printer;  // indents by four blanks
  doc_.Accept(&printer);
  // Lines end in CR LF on disk; line breaks inside texts come out as character references.
  std::string text;
  for (char c : printer.Str()) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return WriteFileReplacing(path, text);
}

const TiXmlElement* XmlFindChild(const XmlDocHolder& holder, const char* name, const TiXmlElement* parent) {
  if (!holder.IsLoaded()) return nullptr;
  return parent ? parent->FirstChildElement(name) : holder.Document().FirstChildElement(name);
}

std::string XmlChildText(const XmlDocHolder& holder, const char* name, const TiXmlElement* parent) {
  return XmlElementText(XmlFindChild(holder, name, parent));
}

std::string XmlElementText(const TiXmlElement* element) {
  const char* text = element ? element->GetText() : nullptr;
  return text ? text : "";
}

std::string XmlNodeValue(const TiXmlNode* node) { return node ? node->ValueStr() : ""; }

std::string XmlAttribute(const TiXmlElement* element, const char* name) {
  const char* value = element ? element->Attribute(name) : nullptr;
  return value ? value : "";
}
