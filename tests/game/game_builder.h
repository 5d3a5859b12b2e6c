// Builds game trees from lines of coordinate moves, for readable test set-ups.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game_chess.h"
#include "notation.h"

// Plays the moves from `from` and returns the node of the last one (`from` for none); a
// refused move fails the test.
inline CMoveNode& Play(CGameChess& game, CMoveNode& from, const std::string& moves) {
  std::istringstream in(moves);
  CMoveNode* node = &from;
  for (std::string token; in >> token;) {
    CMoveNode* next = game.AddMove(*node, MoveFromIccs(token));
    if (!next) {
      ADD_FAILURE() << "refused " << token;
      break;
    }
    node = next;
  }
  return *node;
}

// Coordinate texts of the moves from the root down to the node, blank-separated.
inline std::string PathOf(const CMoveNode& node) {
  std::vector<std::string> moves;
  for (const CMoveNode* n = &node; n->parent; n = n->parent) moves.push_back(n->GetMoveText());
  std::string path;
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) path += (path.empty() ? "" : " ") + *it;
  return path;
}

// The whole record as text, one line per node in tree order, so that two records compare
// with a readable difference.
inline std::string DumpGame(const CGameChess& game) {
  std::ostringstream out;
  const CGameHeader& h = game.header;
  for (const std::string* text : {&h.event, &h.site, &h.date, &h.round, &h.red, &h.black, &h.redteam, &h.blackteam,
                                  &h.opening, &h.ecco, &h.annotator})
    out << '[' << *text << ']';
  out << " result " << h.result << "\nfen " << game.GetRootFen() << " [" << game.root.comment << "]\n";
  out << "current " << PathOf(*game.Current()) << "\nlast " << PathOf(*game.Last()) << "\nplies " << game.PliesSinceCapture()
      << " counter " << game.NodeCounter() << '\n';
  auto dump = [&](auto& self, const CMoveNode& node, int depth) -> void {
    for (const CMoveNode* child : node.children) {
      out << std::string(2 * depth, ' ') << child->GetMoveText() << " #" << child->index << " w" << child->weight
          << " [" << child->comment << "]\n";
      self(self, *child, depth + 1);
    }
  };
  dump(dump, game.root, 0);
  return out.str();
}
