// The program's own XML files, the game file and config.xml, and the scan that measures a
// document before TinyXML parses it: what the scan refuses as unreadable TinyXML fails on
// too, and the tree TinyXML builds is as deep and as wide as measured.
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "config_xml.h"
#include "earlier_game.h"
#include "memory_file.h"
#include "xml_game_file.h"
#include "xml_shape.h"

namespace {

XmlShape ShapeOfTree(const TiXmlDocument& doc) {
  XmlShape shape{true, 0, 0};
  std::vector<std::pair<const TiXmlElement*, int>> due;
  for (const TiXmlElement* e = doc.FirstChildElement(); e; e = e->NextSiblingElement()) due.emplace_back(e, 1);
  while (!due.empty()) {
    auto [element, depth] = due.back();
    due.pop_back();
    int attributes = 0;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) ++attributes;
    shape.depth = std::max(shape.depth, depth);
    shape.attributes = std::max(shape.attributes, attributes);
    for (const TiXmlElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement())
      due.emplace_back(e, depth + 1);
  }
  return shape;
}

void CheckShapeAgainstTinyXml(const std::string& text) {
  XmlShape shape = MeasureXmlShape(text);
  bool withinLimits = shape.readable && shape.depth <= kXmlMaxDepth && shape.attributes <= kXmlMaxAttributes;
  // A text this short cannot nest deeper than the limit, so TinyXML may parse any of them.
  bool small = text.size() <= 3 * std::size_t(kXmlMaxDepth);
  if (!withinLimits && !small) return;
  TiXmlDocument doc;
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  if (!shape.readable && !doc.Error()) std::abort();  // refused what TinyXML reads
  if (doc.Error()) return;
  XmlShape tree = ShapeOfTree(doc);
  if (tree.depth != shape.depth || tree.attributes != shape.attributes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  auto path = file.Write(data, size);
  LoadOverEarlierGame([&](CGameChess& game) { return LoadXmlGame(game, path); });
  CSetupManagerEx setup;
  LoadConfigXml(path, setup);
  CheckShapeAgainstTinyXml(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
