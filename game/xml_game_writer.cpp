#include <map>
#include <set>
#include <vector>

#include "file_io.h"
#include "number_text.h"
#include "xml_builders.h"
#include "xml_game_file.h"
#include "xml_game_tags.h"
#include "xml_readers.h"
#include "xml_shape.h"

namespace {
constexpr char kCrLf[] = "\r\n";

using XmlWrittenSet = std::set<int>;
using XmlLeafMap = std::map<int, const CMoveNode*>;

std::string XmlWriteMove(int index, const std::string& moveText, const std::string& comment) {
  XmlAttrList attrs;
  attrs.insert(MakeAttrRef("id", IntToStr(index)));
  std::string line = XmlElementWithAttrs("move", moveText, attrs, false);
  if (!comment.empty()) line += XmlElement("comment", StripAngleBrackets(comment));
  return line + kCrLf;
}

// Returns the index of the main line's last node, 0 for a game without moves.
int XmlWriteMainLine(const CGameChess& game, XmlWrittenSet& written, std::string& text) {
  std::vector<MainLineEntry> entries;
  if (game.GetMainLineEntries(entries) == 0) return 0;
  text += XmlTag("main", true) + kCrLf;
  for (const MainLineEntry& e : entries) {
    text += XmlWriteMove(e.index, e.move, e.comment);
    written.insert(e.index);
  }
  text += XmlTag("main", false) + kCrLf;
  return entries.back().index;
}

// Leaves in tree order, each child's subtree before its next sibling; a stack in place of
// recursion, as a line may run to thousands of moves.
void CollectLeafNodes(const CMoveNode& root, XmlLeafMap& leaves) {
  std::vector<const CMoveNode*> pending{&root};
  while (!pending.empty()) {
    const CMoveNode* node = pending.back();
    pending.pop_back();
    if (node->children.empty()) leaves.emplace(node->index, node);
    pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
  }
}

// The moves from the first node above the leaf that no earlier element wrote, down to the
// leaf; `id` names the node it leaves from. The way up is collected first, so that a long
// line is written front to back.
std::string XmlWriteVariation(const CMoveNode& leaf, XmlWrittenSet& written) {
  std::vector<const CMoveNode*> line{&leaf};
  written.insert(leaf.index);
  const CMoveNode* n = leaf.parent;
  for (; n && n->index != 0 && !written.contains(n->index); n = n->parent) {
    written.insert(n->index);
    line.push_back(n);
  }
  XmlAttrList attrs;
  attrs.insert(MakeAttrRef("id", IntToStr(n ? n->index : 0)));
  std::string text = XmlElementWithAttrs("var", "", attrs, true) + kCrLf;
  for (auto it = line.rbegin(); it != line.rend(); ++it)
    text += XmlWriteMove((*it)->index, (*it)->GetMoveText(), (*it)->comment);
  return text + XmlTag("var", false) + kCrLf;
}

void XmlWriteVariations(const CGameChess& game, int lastIndex, XmlWrittenSet& written, std::string& text) {
  if (lastIndex <= 0 || written.empty()) return;
  XmlLeafMap leaves;
  CollectLeafNodes(game.root, leaves);
  leaves.erase(lastIndex);
  for (const auto& [index, leaf] : leaves) text += XmlWriteVariation(*leaf, written);
}

void XmlWriteMoveList(const CGameChess& game, std::string& text) {
  XmlWrittenSet written;
  int lastIndex = XmlWriteMainLine(game, written, text);
  text += kCrLf;
  XmlWriteVariations(game, lastIndex, written, text);
}
}  // namespace

std::string StripAngleBrackets(std::string_view text) {
  std::string out(text);
  std::erase_if(out, [](char c) { return c == '<' || c == '>'; });
  return out;
}

int GameToXmlText(const CGameChess& game, std::string& text) {
  std::string fen = game.GetRootFen();
  if (fen.empty()) return RC_NO_CONTENT;
  text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";
  text += kCrLf;
  text += "<!-- game tag means every game start -->";
  text += kCrLf;
  text += "<!-- no <  and > char in any text  -->";
  text += kCrLf;
  XmlAttrList gameAttrs;
  gameAttrs.insert(MakeAttrRef("id", kChineseChessId));
  text += XmlElementWithAttrs("game", "", gameAttrs, true) + kCrLf;
  for (const XmlHeaderField& field : kXmlHeaderFields) text += XmlElement(field.tag, game.header.*field.text) + kCrLf;
  text += XmlElement("result", ResultCodeToText(game.header.result)) + kCrLf;
  text += XmlElement("fen", fen) + kCrLf;
  text += XmlElement("comment", StripAngleBrackets(game.root.comment)) + kCrLf;
  XmlAttrList listAttrs;
  listAttrs.insert(MakeAttrRef("total", IntToStr(GetMainLineLength(game.root))));
  text += XmlElementWithAttrs("movelist", "", listAttrs, true) + kCrLf;
  XmlWriteMoveList(game, text);
  text += XmlTag("movelist", false) + kCrLf + XmlTag("game", false);
  return RC_OK;
}

namespace {
// The file SaveXmlGame writes, or its codes.
int PrintXmlGame(const CGameChess& game, std::string& file) {
  std::string text;
  if (int rc = GameToXmlText(game, text); rc < 0) return rc;
  // The printed file, indented, is larger still.
  if (text.size() > kXmlMaxBytes) return RC_NOT_SAVED;
  XmlDocHolder doc;
  if (!doc.Parse(text)) return RC_BAD_ELEMENT;
  return doc.Print(file);
}
}  // namespace

int SaveXmlGame(const CGameChess& game, const std::filesystem::path& path) {
  std::string file;
  if (int rc = PrintXmlGame(game, file); rc < 0) return rc;
  return WriteFileReplacing(path, file);
}

bool XmlGameFitsAFile(const CGameChess& game) {
  std::string file;
  return PrintXmlGame(game, file) != RC_NOT_SAVED;
}
