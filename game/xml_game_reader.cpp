#include <algorithm>
#include <map>
#include <vector>

#include "notation.h"
#include "number_text.h"
#include "text_case.h"
#include "xml_game_file.h"
#include "xml_game_tags.h"
#include "xml_readers.h"

namespace {
using XmlIdMap = std::map<int, CMoveNode*>;

// Ids above this are renumbered: the node counter is raised to the largest id read and
// must still have room to grow.
constexpr int kMaxFileId = 1'000'000'000;

bool IsChineseChessId(std::string_view id) { return EqualsNoCase(id, kChineseChessId); }
bool IsMoveTag(std::string_view name) { return EqualsNoCase(name, "move"); }
bool IsCommentTag(std::string_view name) { return EqualsNoCase(name, "comment"); }

// Reading state: ids name nodes for the variations; nodes without a usable id of their own
// get fresh numbers once every id of the file is known.
struct XmlMoveReader {
  CGameChess& game;
  XmlIdMap ids;
  std::vector<CMoveNode*> unnumbered;

  // Reads the moves and comments under `parent` as one line from `start`; null at the first
  // empty or refused move.
  CMoveNode* XmlParseMoves(const TiXmlElement& parent, CMoveNode& start) {
    CMoveNode* node = &start;
    for (const TiXmlElement* el = parent.FirstChildElement("move"); el; el = el->NextSiblingElement()) {
      if (IsMoveTag(el->Value())) {
        node = AddMove(*el, *node);
        if (!node) return nullptr;
      } else if (IsCommentTag(el->Value())) {
        node->comment = StripAngleBrackets(XmlElementText(el));
      }
    }
    return node;
  }

  CMoveNode* AddMove(const TiXmlElement& el, CMoveNode& parent) {
    std::string text = XmlElementText(&el);
    if (text.empty()) return nullptr;
    Move m = MoveFromIccs(text);
    bool created = parent.FindChild(m) < 0;
    CMoveNode* node = game.AddMove(parent, m);
    if (!node) return nullptr;
    std::string idText = XmlAttribute(&el, "id");
    int id = idText.empty() ? -1 : StrToInt(idText);
    bool usable = id > 0 && id <= kMaxFileId && !ids.contains(id);
    // A node met again keeps its number; its id in this line still names it.
    if (usable) ids.emplace(id, node);
    if (created) {
      if (usable)
        node->index = id;
      else
        unnumbered.push_back(node);
    }
    return node;
  }

  // The `main` element, or the move list itself in files without one.
  bool XmlParseMainLine(const TiXmlElement& movelist) {
    const TiXmlElement* mainLine = movelist.FirstChildElement("main");
    if (!XmlParseMoves(mainLine ? *mainLine : movelist, *game.Current())) return false;
    game.MarkMainLine();
    return true;
  }

  // Each side line from the node its id names; one from an unknown node is passed over.
  bool XmlParseVariations(const TiXmlElement& movelist) {
    for (const TiXmlElement* var = movelist.FirstChildElement("var"); var; var = var->NextSiblingElement()) {
      std::string id = XmlAttribute(var, "id");
      if (id.empty()) continue;
      auto from = ids.find(StrToInt(id));
      if (from == ids.end()) continue;
      if (!XmlParseMoves(*var, *from->second)) return false;
    }
    return true;
  }

  void NumberTheRest() {
    game.RaiseNodeCounter(ids.rbegin()->first);
    for (CMoveNode* node : unnumbered) node->index = game.NewNodeIndex();
  }
};

int XmlParseMoveList(CGameChess& game, const TiXmlElement& movelist) {
  XmlMoveReader reader{game, {{0, &game.root}}, {}};
  if (!reader.XmlParseMainLine(movelist) || !reader.XmlParseVariations(movelist)) return RC_BAD_ELEMENT;
  reader.NumberTheRest();
  game.GoTo(*game.FindMainLineNode(GetMainLineLength(game.root)));
  return RC_OK;
}

int ReadXmlGame(const XmlDocHolder& holder, CGameChess& game) {
  const TiXmlElement* root = XmlFindChild(holder, "game", nullptr);
  if (!root) return RC_NO_ROOT_ELEMENT;
  if (!IsChineseChessId(XmlAttribute(root, "id"))) return RC_BAD_ELEMENT;
  for (const XmlHeaderField& field : kXmlHeaderFields) game.header.*field.text = XmlChildText(holder, field.tag, root);
  game.header.result = ResultTextToCode(XmlChildText(holder, "result", root));
  const TiXmlElement* fen = XmlFindChild(holder, "fen", root);
  if (!fen) return RC_BAD_ELEMENT;
  std::string fenText = XmlElementText(fen);
  if (fenText.empty()) return RC_EMPTY_ARGUMENT;
  const TiXmlElement* next = fen->NextSiblingElement();
  std::string comment = next && std::string_view(next->Value()) == "comment" ? XmlElementText(next) : "";
  if (!game.LoadFenAndComment(fenText, StripAngleBrackets(comment))) return RC_BAD_ELEMENT;
  const TiXmlElement* movelist = XmlFindChild(holder, "movelist", root);
  if (!movelist) return RC_BAD_ELEMENT;
  return XmlParseMoveList(game, *movelist);
}
}  // namespace

int LoadXmlGame(CGameChess& game, const std::filesystem::path& path) {
  if (path.empty()) return RC_EMPTY_ARGUMENT;
  XmlDocHolder holder;
  if (!holder.LoadFile(path)) return RC_FILE_NOT_READ;
  CGameChess scratch;
  if (int rc = ReadXmlGame(holder, scratch); rc < 0) return rc;
  game.ReplaceWith(std::move(scratch));
  return RC_OK;
}
