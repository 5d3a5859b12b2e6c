/*
 * Moves the two cursors over the move tree. Forward stops at the end of the main continuation, and
 * Back stops at the root. After every move, the plies since the last capture are counted again by
 * walking up from current. Taking back moves empties the children along the path of last and moves
 * current as well when it was cut off.
 */
#include "game_chess.h"

void CGameChess::Forward(int n) {
  for (int i = 0; i < n; ++i) {
    CMoveNode* next = current->MainChild();
    if (!next) break;
    current = next;
  }
  CountPliesSinceCapture();
}

void CGameChess::Back(int n) {
  for (int i = 0; i < n && current->parent; ++i) current = current->parent;
  CountPliesSinceCapture();
}

void CGameChess::GoTo(CMoveNode& node) {
  current = last = &node;
  CountPliesSinceCapture();
}

void CGameChess::CountPliesSinceCapture() {
  pliesSinceCapture = 0;
  // For root, then a capture, then two quiet moves ending at current, the count is 2.
  for (const CMoveNode* n = current; n->parent && !n->state.capturedType; n = n->parent) ++pliesSinceCapture;
}

void CGameChess::GameReenterMainLine() {
  Back(1);
  Forward(1);
}

namespace {
// A node below a take-back point hangs from its parent but is no longer among its children.
bool IsInTree(const CMoveNode& node) {
  // A node counts as cut off when any node on its path is missing from its parent's children.
  for (const CMoveNode* n = &node; n->parent; n = n->parent)
    if (n->parent->FindChild(n->move) < 0) return false;
  return true;
}
}  // namespace

int CGameChess::GameTakeBackMoves(unsigned n) {
  if (n == 0) return 0;
  for (unsigned i = 0; i < n && last->parent; ++i) {
    last = last->parent;
    // Clearing the children detaches the whole subtree below, and the node just left is part of
    // it.
    last->children.clear();
  }
  // When current lies deeper than the main line or was cut off, it joins last.
  if (current->state.plyCount > GetMainLineLength(root) || !IsInTree(*current)) current = last;
  CountPliesSinceCapture();
  return 0;
}
