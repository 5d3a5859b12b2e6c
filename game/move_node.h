// One node of the game tree: the move that led here and the position after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "position.h"

inline constexpr char START_FEN[] = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// After its move the position points at the node's own state record, so a node never moves
// in memory: the record keeps every node but its root behind a unique_ptr.
class CMoveNode {
 public:
  CMoveNode() { Reset(); }
  // The child reached by a move that is legal in the parent's position.
  CMoveNode(CMoveNode& parent, Move m);
  CMoveNode(const CMoveNode&) = delete;
  CMoveNode& operator=(const CMoveNode&) = delete;

  void Reset();
  // Position of the child for the move in `children`, -1 when there is none.
  int FindChild(Move m) const;
  // The main continuation, null at a leaf.
  CMoveNode* MainChild() const;
  void SetComment(std::string text) { comment = std::move(text); }
  std::string GetMoveText() const;
  std::string GetMoveTextChinese() const;

  CPosition position;
  Move move = MOVE_NONE;
  std::string comment;  // UTF-8
  CStateInfo state;
  std::int32_t weight = 0;
  std::int32_t index = 0;
  CMoveNode* parent = nullptr;
  std::vector<CMoveNode*> children;

 private:
  friend class CGameChess;
  // Every field at once, so that a record taking over another's root forgets none; the
  // record then points the children at their new parent.
  CMoveNode& operator=(CMoveNode&&) = default;
};

// The first child of largest weight: among equals the one added first.
std::vector<CMoveNode*>::const_iterator FindMaxWeightChild(const std::vector<CMoveNode*>& children);
// Number of nodes on the main continuation below the node.
int GetMainLineLength(const CMoveNode& node);
