// One game of Xiangqi: header, move tree with variations and comments, and two cursors.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_header.h"
#include "move_node.h"

// The most nodes a reader takes into one game: far above any real game, and low enough that
// a hostile file cannot fill memory with them.
inline constexpr std::int32_t MAX_GAME_NODES = 1 << 18;

struct MainLinePair {
  std::string move;  // coordinate text
  std::string comment;
};

struct MainLineEntry {
  std::string move;
  std::int32_t index;
  std::string comment;
  const CMoveNode* node;
};

class CGameChess {
 public:
  CGameChess() = default;
  // Children and cursors point at the embedded root, so a record stays where it was made.
  CGameChess(const CGameChess&) = delete;
  CGameChess& operator=(const CGameChess&) = delete;

  // Back to the start position; the header and the node counter stay.
  void Clear();
  // A position from outside text is tested on a scratch position first: on failure the
  // record is left as it was.
  bool LoadFen(std::string_view fen);
  bool LoadFenAndComment(std::string_view fen, std::string comment);
  // "<fen> moves <move> <move> ...": the moves up to the first refused one are kept.
  bool LoadUcciLine(std::string_view text);
  // Takes over the header, tree and cursors of a record filled elsewhere (readers fill a
  // scratch record and swap it in only on success); `other` is left cleared. The node
  // counter never goes back, so numbers handed out before stay unused.
  void ReplaceWith(CGameChess&& other);

  // The child of `parent` for a legal move, found or created; null for a refused move.
  CMoveNode* AddMove(CMoveNode& parent, Move m);
  // Adds one to the weights along the first-child chain from the root.
  void MarkMainLine();
  CMoveNode* FindMainLineNode(int depth);

  void SetEventName(std::string text) { header.event = std::move(text); }
  void SetSite(std::string text) { header.site = std::move(text); }
  void SetDate(std::string text) { header.date = std::move(text); }
  void SetRound(std::string text) { header.round = std::move(text); }
  void SetRedName(std::string text) { header.red = std::move(text); }
  void SetBlackName(std::string text) { header.black = std::move(text); }
  void SetRedTeam(std::string text) { header.redteam = std::move(text); }
  void SetBlackTeam(std::string text) { header.blackteam = std::move(text); }
  void SetAnnotator(std::string text) { header.annotator = std::move(text); }
  void SetCurrentComment(std::string text) { current->SetComment(std::move(text)); }

  // Cursor moves along the main continuation; `last` stays.
  void Forward(int n);
  void Back(int n);
  // Both cursors.
  void GoTo(CMoveNode& node);
  // One step back and one forward along the main continuation: after the user picks another
  // child of the previous node as main line, the board shows that child.
  void GameReenterMainLine();
  // Shortens the played line by up to n moves at `last`; always 0.
  int GameTakeBackMoves(unsigned n);

  // Numbers taken from a file (the largest of them) are never handed out to new nodes.
  void RaiseNodeCounter(std::int32_t index) { nodeCounter = std::max(nodeCounter, index); }
  // A number that no node of the record carries.
  std::int32_t NewNodeIndex() { return ++nodeCounter; }

  std::int32_t NodeCounter() const { return nodeCounter; }
  // Moves since the last capture on the path from the root to `current`.
  std::int32_t PliesSinceCapture() const { return pliesSinceCapture; }
  // The node shown.
  CMoveNode* Current() { return current; }
  const CMoveNode* Current() const { return current; }
  // The end of the line being played.
  CMoveNode* Last() { return last; }
  const CMoveNode* Last() const { return last; }

  int GetMainLine(std::vector<MainLinePair>& pairs) const;
  int GetMainLineEntries(std::vector<MainLineEntry>& entries) const;
  std::string GetRootFen() const { return root.position.GetFen(); }

  CMoveNode root;
  CGameHeader header;

 private:
  // Counts pliesSinceCapture again from `current`.
  void CountPliesSinceCapture();

  std::int32_t nodeCounter = 0;
  std::int32_t pliesSinceCapture = 0;
  CMoveNode* current = &root;
  CMoveNode* last = &root;
  // Owns every node but the root; nodes cut off by a take-back live until the next Clear.
  std::vector<std::unique_ptr<CMoveNode>> nodes;
};
