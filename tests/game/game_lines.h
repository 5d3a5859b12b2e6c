// Game trees and GBK texts written out for comparing with expected texts in UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game_chess.h"
#include "text_encoding.h"

inline std::string Utf8(std::string_view gbk) {
  std::string text;
  ConvertCharset("GBK", "UTF-8", gbk, text);
  return text;
}

inline std::string Gbk(std::string_view utf8) {
  std::string text;
  ConvertCharset("UTF-8", "GBK", utf8, text);
  return text;
}

// Every line from the root to a leaf, in the order of the children, as Chinese moves in
// UTF-8 separated by commas.
inline std::vector<std::string> ChineseLines(const CGameChess& game) {
  std::vector<std::string> lines;
  std::vector<std::pair<const CMoveNode*, std::string>> due{{&game.root, ""}};
  while (!due.empty()) {
    auto [node, line] = due.back();
    due.pop_back();
    if (node->children.empty()) {
      lines.push_back(line);
      continue;
    }
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
      due.emplace_back(*it, line + (line.empty() ? "" : ",") + Utf8((*it)->GetMoveTextChinese()));
  }
  return lines;
}

// The main line as Chinese moves in UTF-8.
inline std::vector<std::string> ChineseMainLine(const CGameChess& game) {
  std::vector<std::string> moves;
  for (const CMoveNode* n = game.root.MainChild(); n; n = n->MainChild())
    moves.push_back(Utf8(n->GetMoveTextChinese()));
  return moves;
}

inline std::filesystem::path SharedFile(const std::string& relative) {
  return std::filesystem::path(XQ_SHARED_DIR) / "testdata" / relative;
}
