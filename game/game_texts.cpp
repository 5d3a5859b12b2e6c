/*
 * Derives texts from a game record: main-line walks for display and saving, the engine's position
 * string, the move text for the opening classifier, move legality, and comment conversion between
 * GBK and UTF-8. The game-level functions for position, legality and comments act on the game's
 * current node.
 */
#include "game_texts.h"

#include <algorithm>

#include "notation.h"
#include "text_encoding.h"

namespace {
template <typename Visit>
int WalkMainLine(const CMoveNode& root, Visit&& visit) {
  int count = 0;
  // The count equals the number of nodes visited; the caller's vector is appended to, not cleared.
  for (const CMoveNode* n = root.MainChild(); n; n = n->MainChild(), ++count) visit(*n);
  return count;
}
}  // namespace

int CGameChess::GetMainLine(std::vector<MainLinePair>& pairs) const {
  return WalkMainLine(root, [&](const CMoveNode& n) { pairs.push_back({n.GetMoveText(), n.comment}); });
}

int CGameChess::GetMainLineEntries(std::vector<MainLineEntry>& entries) const {
  return WalkMainLine(root, [&](const CMoveNode& n) { entries.push_back({n.GetMoveText(), n.index, n.comment, &n}); });
}

std::string GameGetUcciPosition(const CGameChess& game) { return NodeGetUcciPosition(*game.Current()); }

std::string NodeGetUcciPosition(const CMoveNode& node) {
  std::vector<Move> moves;
  const CMoveNode* n = &node;
  // Walks up, collecting moves, until it reaches a node whose state records a capture, or the
  // root; that node's FEN is the base. For example, with a capture three moves above the node, the
  // text is that position's FEN plus the three later moves, and a node that itself captured gives
  // its FEN alone.
  for (; !n->position.State().capturedType && n->parent; n = n->parent) moves.push_back(n->move);
  std::string text = n->position.GetFen();
  if (moves.empty()) return text;
  text += " moves ";
  // The moves were gathered from the node upward, so the reverse walk writes them in playing
  // order.
  std::for_each(moves.rbegin(), moves.rend(), [&](Move m) { text += MoveToIccs(m) + ' '; });
  return text;
}

std::string GameGetMainLineForEcco(const CGameChess& game) {
  if (game.GetRootFen() != START_FEN) return {};
  std::vector<MainLinePair> line;
  // A game without main-line moves gives no text to classify.
  if (game.GetMainLine(line) == 0) return {};
  std::string moves;
  for (const MainLinePair& p : line) moves += p.move + ' ';
  return IccsMovesToLetterNotation(game.root.position, moves);
}

bool GameIsLegalMove(const CGameChess& game, Move m) { return game.Current()->position.IsLegalMove(m); }

std::string GameGetCommentGbk(const CGameChess& game) {
  std::string gbk;
  ConvertCharset("UTF-8", "GBK", game.Current()->comment, gbk);
  return gbk;
}

void GameSetCommentFromGbk(CGameChess& game, const std::string& text) { NodeSetCommentFromGbk(text, *game.Current()); }

void NodeSetCommentFromGbk(const std::string& text, CMoveNode& node) {
  std::string utf8;
  // An empty text or a failed conversion leaves the node's old comment unchanged.
  if (!text.empty() && ConvertCharset("GBK", "UTF-8", text, utf8) >= 0) node.comment = std::move(utf8);
}
