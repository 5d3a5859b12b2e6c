// The shape of an XML text, measured before TinyXML parses it: its parser recurses once per
// nesting level and compares each attribute with the element's earlier ones, so a hostile
// file could overflow the stack or take minutes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Far above any game file or config.xml.
inline constexpr std::size_t kXmlMaxBytes = std::size_t(16) << 20;
inline constexpr int kXmlMaxDepth = 256;
inline constexpr int kXmlMaxAttributes = 64;

// The bytes from `from` up to `to` of a text read as `blanks`.
struct XmlBlankText {
  std::size_t from = 0;
  std::size_t to = 0;
  std::string blanks;
};

struct XmlShape {
  // False where the text goes on in a way TinyXML would not read through.
  bool readable = false;
  int depth = 0;       // elements nested in one another, the outermost counting 1
  int attributes = 0;  // the most on one element
  // Element texts of blanks alone, some written as references: TinyXML drops a text of
  // blanks whatever its spelling, so the reader hands them over as character data.
  std::vector<XmlBlankText> referencedBlanks;
};

// Follows the text as TinyXML's parser does (byte by byte, white space condensed, up to
// the first zero byte), without recursion.
XmlShape MeasureXmlShape(std::string_view text);

// Readable and within the limits above (the text's size aside).
bool XmlShapeWithinLimits(const XmlShape& shape);
// Readable and within the limits above.
bool XmlWithinLimits(std::string_view text);
