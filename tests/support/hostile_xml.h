// XML texts at and beyond what the parser's limits allow.
#pragma once

#include <string>

// `depth` elements nested around `inner`, each opened with `open` and closed with `close`.
inline std::string NestedXml(int depth, const std::string& inner = "", const std::string& open = "<a>",
                             const std::string& close = "</a>") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// ` n0="0" n1="1" ...`, to follow an element's name.
inline std::string XmlAttributes(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  return text;
}
