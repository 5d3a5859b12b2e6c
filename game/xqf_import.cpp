#include "xqf_import.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game_texts.h"
#include "piece_slots.h"

namespace {

// A header text: GBK bytes after the field's first byte, at most `limit` of them, ending at
// the first zero byte and never past the header.
std::string HeaderText(const XqfHeader& header, std::size_t offset, std::size_t limit) {
  auto first = header.begin() + static_cast<std::ptrdiff_t>(offset) + 1;
  auto last = first + static_cast<std::ptrdiff_t>(std::min<std::size_t>(limit, XQF_HEADER_SIZE - offset - 1));
  return std::string(first, std::find(first, last, 0));
}

// The length byte at the field's start bounds the texts whose field size is not fixed.
std::string CountedHeaderText(const XqfHeader& header, std::size_t offset) {
  return HeaderText(header, offset, header[offset]);
}

Square XqfSquare(std::uint8_t code) { return MakeSquare(code / 10, code % 10); }

SlotSquares HeaderSquares(const XqfHeader& header) {
  SlotSquares squares;
  for (int slot = 0; slot < PIECE_SLOT_NB; ++slot) {
    std::uint8_t code = header[XQF_PIECE_OFFSET + slot];
    squares[slot] = code < 90 ? XqfSquare(code) : SQ_NONE;
  }
  return squares;
}

}  // namespace

void ImportXqfHeader(const XqfGameRecord& record, CGameChess& game) {
  const XqfHeader& h = record.header;
  game.SetEventName(HeaderText(h, 208, 63));
  game.SetDate(HeaderText(h, 272, 15));
  game.SetSite(HeaderText(h, 288, 15));
  game.SetRedName(HeaderText(h, 304, 15));
  game.SetBlackName(CountedHeaderText(h, 320));
  game.SetAnnotator(CountedHeaderText(h, 464));
}

std::string XqfBoardToFen(const XqfGameRecord& record) {
  SlotSquares squares = HeaderSquares(record.header);
  Color side = RED;
  if (const XqfNode* first = record.rootNode ? record.rootNode->child : nullptr; first && first->from < 90) {
    auto slot = std::find(squares.begin(), squares.end(), XqfSquare(first->from)) - squares.begin();
    if (slot >= PIECE_SLOT_NB / 2 && slot < PIECE_SLOT_NB) side = BLACK;
  }
  return SlotSquaresToFen(squares, side);
}

int ImportXqfMoves(const XqfGameRecord& record, CGameChess& game) {
  if (!game.LoadFen(XqfBoardToFen(record))) return RC_BAD_ELEMENT;
  if (!record.rootNode) return RC_OK;
  NodeSetCommentFromGbk(record.rootNode->text, game.root);
  // Siblings are taken before children, so every node gets its children in the file's
  // order and the file's first children form the main line. A stack in place of recursion
  // keeps deep trees off the call stack; a null parent stands for the root record.
  std::vector<std::pair<const XqfNode*, CMoveNode*>> due{{record.rootNode, nullptr}};
  while (!due.empty()) {
    auto [node, parent] = due.back();
    due.pop_back();
    CMoveNode* added = &game.root;
    if (parent) {
      added = nullptr;
      if (node->from < 90 && node->to < 90)
        added = game.AddMove(*parent, MakeMove(XqfSquare(node->from), XqfSquare(node->to)));
      if (added) NodeSetCommentFromGbk(node->text, *added);
    }
    if (added && node->child) due.emplace_back(node->child, added);
    if (node->nextSibling) due.emplace_back(node->nextSibling, parent);
  }
  return RC_OK;
}

int LoadXqfGame(const std::filesystem::path& path, CGameChess& game) {
  CXQFFile reader;
  const XqfGameRecord* record = reader.Load(path);
  if (!record) return RC_FILE_NOT_READ;
  CGameChess scratch;
  ImportXqfHeader(*record, scratch);
  if (int result = ImportXqfMoves(*record, scratch); result < 0) return result;
  game.ReplaceWith(std::move(scratch));
  return RC_OK;
}
