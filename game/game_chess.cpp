/*
 * Builds and replaces the move tree of a game. Positions from text are checked on a scratch
 * position before Clear runs. AddMove reuses the child of a move already present and creates a
 * node otherwise. ReplaceWith takes over another record and repoints what pointed at that record's
 * root.
 */
#include "game_chess.h"

#include "notation.h"
#include "split_string_no_case.h"
#include "split_text.h"

void CGameChess::Clear() {
  pliesSinceCapture = 0;
  root.Reset();
  current = last = &root;
  nodes.clear();
}

bool CGameChess::LoadFen(std::string_view fen) {
  if (fen.empty()) return false;
  CPosition start;
  if (!start.SetFen(fen) || !start.IsConsistent()) return false;
  Clear();
  root.position = start;
  return true;
}

bool CGameChess::LoadFenAndComment(std::string_view fen, std::string comment) {
  if (!LoadFen(fen)) return false;
  root.comment = std::move(comment);
  return true;
}

bool CGameChess::LoadUcciLine(std::string_view text) {
  if (!LoadFen(text)) return false;
  std::vector<std::string> parts;
  // With no "moves" part, the position alone is loaded and the call still succeeds.
  if (SplitStringNoCase(text, "moves", parts) < 2) return true;
  std::vector<std::string> tokens;
  SplitString(parts[1], " ", tokens);
  // After LoadFen, current is the root, and each added move advances it, so the moves form one
  // line.
  for (const std::string& token : tokens)
    if (!AddMove(*current, MoveFromIccs(token))) break;
  return true;
}

void CGameChess::ReplaceWith(CGameChess&& other) {
  if (&other == this) return;
  header = std::move(other.header);
  root = std::move(other.root);
  // The root now sits at a new address; the nodes themselves are held by unique_ptr and stay where
  // they are, so only the parent pointers of the root's children and any cursor on the other root
  // need changing.
  for (CMoveNode* child : root.children) child->parent = &root;
  current = other.current == &other.root ? &root : other.current;
  last = other.last == &other.root ? &root : other.last;
  pliesSinceCapture = other.pliesSinceCapture;
  nodeCounter = std::max(nodeCounter, other.nodeCounter);
  nodes = std::move(other.nodes);
  // Clear keeps the header, so the other record's header is cleared separately.
  other.header.Clear();
  other.Clear();
}

CMoveNode* CGameChess::AddMove(CMoveNode& parent, Move m) {
  // The low byte is the from-square and the next byte the to-square: 0x5A33 gives from 0x33 and to
  // 0x5A.
  Square from = Square(m & 0xFF), to = Square(m >> 8);
  if (from >= SQUARE_NB || to >= SQUARE_NB || from == to) return nullptr;
  if (!parent.position.IsLegalMove(m)) return nullptr;
  CMoveNode* node;
  // A move already present is not added twice and takes no new node number.
  if (int found = parent.FindChild(m); found >= 0) {
    node = parent.children[found];
  } else {
    node = nodes.emplace_back(std::make_unique<CMoveNode>(parent, m)).get();
    node->index = NewNodeIndex();
    parent.children.push_back(node);
  }
  current = last = node;
  // The count is reset by a capture and otherwise goes up by one from the value held.
  pliesSinceCapture = node->state.capturedType ? 0 : pliesSinceCapture + 1;
  return node;
}

void CGameChess::MarkMainLine() {
  // The root is never weighted; each first child down the chain gains one.
  for (CMoveNode* n = &root; !n->children.empty();) {
    n = n->children.front();
    ++n->weight;
  }
}

CMoveNode* CGameChess::FindMainLineNode(int depth) {
  CMoveNode* n = &root;
  // A main line shorter than depth gives null.
  for (int i = 0; i < depth && n; ++i) n = n->MainChild();
  return n;
}
