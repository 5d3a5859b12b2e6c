// A parsed XML document and the readers over it. Missing elements and attributes read
// as empty texts; nothing here fails.
#pragma once

#include <tinyxml.h>

#include <filesystem>
#include <string>

#include "result_codes.h"

class XmlDocHolder {
 public:
  // Both parse in TinyXML's legacy mode, byte by byte, so that GBK texts under a UTF-8
  // declaration come through unchanged. LoadFile skips a UTF-8 byte-order mark. A document
  // beyond the limits of xml_shape.h is refused before TinyXML sees it.
  bool LoadFile(const std::filesystem::path& path);
  bool Parse(const std::string& text);
  // Prints the document (xml_printer.h): 0, or RC_NOT_SAVED when the text would be beyond
  // what LoadFile reads.
  int Print(std::string& text) const;
  // Prints the document and replaces the file with it: 0, or RC_NOT_SAVED when it cannot be
  // written or would be beyond what LoadFile reads (the old file stays).
  int SaveFile(const std::filesystem::path& path) const;

  bool IsLoaded() const { return loaded_; }
  const TiXmlDocument& Document() const { return doc_; }

 private:
  TiXmlDocument doc_;
  bool loaded_ = false;
};

// The first child element named `name` of `parent`, or of the document when `parent` is
// null; null when there is none or the holder holds no document.
const TiXmlElement* XmlFindChild(const XmlDocHolder& holder, const char* name, const TiXmlElement* parent = nullptr);
std::string XmlChildText(const XmlDocHolder& holder, const char* name, const TiXmlElement* parent = nullptr);
// The texts (character data among them) that the element begins with.
std::string XmlElementText(const TiXmlElement* element);
// An element's name or a text node's text.
std::string XmlNodeValue(const TiXmlNode* node);
std::string XmlAttribute(const TiXmlElement* element, const char* name);
