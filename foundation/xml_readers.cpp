#include "xml_readers.h"

#include "file_io.h"
#include "xml_printer.h"
#include "xml_shape.h"

namespace {

// Texts of blanks written as references, as every other reader of XML reads them: character
// data holds them as they are, and TinyXML keeps character data of blanks.
std::string WithBlankTextsKept(const std::string& text, const std::vector<XmlBlankText>& blanks) {
  std::string kept;
  std::size_t done = 0;
  for (const XmlBlankText& blank : blanks) {
    kept.append(text, done, blank.from - done);
    kept += "<![CDATA[" + blank.blanks + "]]>";
    done = blank.to;
  }
  kept.append(text, done);
  return kept;
}

}  // namespace

bool XmlDocHolder::LoadFile(const std::filesystem::path& path) {
  std::string text;
  loaded_ = false;
  if (ReadTextFile(path, text, kXmlMaxBytes) != RC_OK) return false;
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return Parse(text);
}

bool XmlDocHolder::Parse(const std::string& text) {
  doc_ = TiXmlDocument();
  loaded_ = false;
  if (text.size() > kXmlMaxBytes) return false;
  const XmlShape shape = MeasureXmlShape(text);
  if (!XmlShapeWithinLimits(shape)) return false;
  if (shape.referencedBlanks.empty())
    doc_.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  else
    doc_.Parse(WithBlankTextsKept(text, shape.referencedBlanks).c_str(), nullptr, TIXML_ENCODING_LEGACY);
  loaded_ = !doc_.Error();
  return loaded_;
}

int XmlDocHolder::Print(std::string& text) const {
  // The printer's entities and indentation may make a file larger than the text it came from:
  // one beyond what LoadFile reads would be lost.
  text = XmlPrintDocument(doc_);
  return XmlWithinLimits(text) ? RC_OK : RC_NOT_SAVED;
}

int XmlDocHolder::SaveFile(const std::filesystem::path& path) const {
  std::string text;
  if (const int result = Print(text); result != RC_OK) return result;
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
  std::string text;
  for (const TiXmlNode* node = element ? element->FirstChild() : nullptr; node && node->ToText();
       node = node->NextSibling())
    text += node->ValueStr();
  return text;
}

std::string XmlNodeValue(const TiXmlNode* node) { return node ? node->ValueStr() : ""; }

std::string XmlAttribute(const TiXmlElement* element, const char* name) {
  const char* value = element ? element->Attribute(name) : nullptr;
  return value ? value : "";
}
