/*
 * Builds and queries nodes of the move tree: a child copies its parent's position and plays its
 * move there, and the main continuation is the child of largest weight.
 */
#include "move_node.h"

#include <algorithm>

#include "chinese_notation.h"
#include "notation.h"

CMoveNode::CMoveNode(CMoveNode& parentNode, Move m) : position(parentNode.position), move(m), parent(&parentNode) {
  // The position is already the parent's copy here, so the move is played on that copy, and the
  // node's own state receives its record.
  DoLegalMove(position, m, state);
}

void CMoveNode::Reset() {
  position.SetFen(START_FEN);
  move = MOVE_NONE;
  comment.clear();
  state = CStateInfo();
  weight = 0;
  index = 0;
  parent = nullptr;
  children.clear();
}

int CMoveNode::FindChild(Move m) const {
  auto it = std::find_if(children.begin(), children.end(), [m](const CMoveNode* c) { return c->move == m; });
  return it == children.end() ? -1 : int(it - children.begin());
}

CMoveNode* CMoveNode::MainChild() const {
  auto it = FindMaxWeightChild(children);
  return it == children.end() ? nullptr : *it;
}

std::string CMoveNode::GetMoveText() const { return MoveToIccs(move); }

std::string CMoveNode::GetMoveTextChinese() const {
  // The root has no move text in Chinese, and neither has a move whose from and to squares are the
  // same.
  if (!parent || FromSquare(move) == ToSquare(move)) return {};
  return MoveToChinese(parent->position, move);
}

std::vector<CMoveNode*>::const_iterator FindMaxWeightChild(const std::vector<CMoveNode*>& children) {
  // max_element keeps the first of equal elements.
  return std::max_element(children.begin(), children.end(),
                          [](const CMoveNode* a, const CMoveNode* b) { return a->weight < b->weight; });
}

int GetMainLineLength(const CMoveNode& node) {
  int length = 0;
  // Counts nodes below the node, e.g. a root followed by two main-line moves gives 2.
  for (const CMoveNode* n = node.MainChild(); n; n = n->MainChild()) ++length;
  return length;
}
