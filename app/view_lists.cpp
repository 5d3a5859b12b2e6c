// The move list and the variation list beside the board.
#include <QListWidget>

#include "list_box_vs.h"
#include <QSignalBlocker>

#include <algorithm>

#include "lang_text.h"
#include "main_frame.h"
#include "program_texts.h"
#include "result_codes.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"

namespace {

constexpr int NODE_ROLE = Qt::UserRole;
const QString kBlackFirstLine = QStringLiteral("1.  ========  ");

QString GameStartedLine() { return LangText(u"View", u"game_started"); }

void AddLine(QListWidget* list, const QString& text, const CMoveNode* node) {
  auto* item = new QListWidgetItem(text, list);
  item->setSizeHint(QSize(0, CVqUIView::LIST_ITEM_HEIGHT));
  if (node) item->setData(NODE_ROLE, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
}

bool RootHasBlackToMove(const CGameChess& game) { return game.root.position.SideToMove() == BLACK; }

// The line number of a red move: "<n>." and blanks up to a width of 6.
QString NumberedPrefix(int moveNumber) {
  QString prefix = QString::number(moveNumber) + ".";
  return prefix + QString(6 - prefix.size() > 2 ? 6 - prefix.size() : 2, u' ');
}

// A child becomes the main line: its weight goes above every sibling's.
void PromoteToMainLine(CMoveNode& node) {
  if (!node.parent || node.parent->children.size() < 2) return;
  std::int32_t highest = node.weight;
  for (const CMoveNode* sibling : node.parent->children) highest = std::max(highest, sibling->weight);
  node.weight = highest + 1;
}

}  // namespace

QString CVqUIView::MoveText(const CMoveNode& node) const {
  const bool chinese = ShowsChineseMoves();
  return chinese ? GbkToQString(node.GetMoveTextChinese()) : QString::fromStdString(node.GetMoveText());
}

CMoveNode* CVqUIView::LineNode(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  if (!item) return nullptr;
  const QVariant data = item->data(NODE_ROLE);
  return data.isValid() ? reinterpret_cast<CMoveNode*>(data.value<quintptr>()) : nullptr;
}

void CVqUIView::SelectRowQuietly(QListWidget* list, int row) {
  const QSignalBlocker blocker(list);
  list->setCurrentRow(row);
  if (QListWidgetItem* item = list->item(row)) list->scrollToItem(item);
}

void CVqUIView::AppendMoveLine() {
  const CGameChess& game = doc_.Game();
  const CMoveNode& node = *game.Current();
  const int ply = node.state.plyCount;
  const bool blackFirst = RootHasBlackToMove(game);
  const int number = blackFirst ? (ply + 2) / 2 : (ply + 1) / 2;
  if (ply == 1) {
    AddLine(moveList_, GameStartedLine(), nullptr);
    if (blackFirst) AddLine(moveList_, kBlackFirstLine, nullptr);
  }
  const bool redMoved = node.position.SideToMove() == BLACK;
  const QString prefix = redMoved ? QString::number(number) + ".  " : QStringLiteral("    ");
  AddLine(moveList_, prefix + MoveText(node) + "  ", &node);
  SelectRowQuietly(moveList_, moveList_->count() - 1);
}

int CVqUIView::FillMoveList(int line, CMoveNode* node, int select) {
  if (!node) return RC_MISSING_OBJECT;
  if (line < 0) return line;
  if (line == 0) {
    moveList_->clear();
    AddLine(moveList_, GameStartedLine(), nullptr);
    if (node->position.SideToMove() == RED) AddLine(moveList_, kBlackFirstLine, nullptr);
    line = moveList_->count();
  }
  int width = 6;
  for (CMoveNode* n = node; n; n = n->MainChild()) {
    QString text;
    if (line % 2 == 1) {
      text = NumberedPrefix((line + 1) / 2);
      width = static_cast<int>(text.size());
    } else {
      text = QString(width, u' ');
    }
    text += MoveText(*n) + "  ";
    if (n->parent && n->parent->children.size() > 1) text += "m";
    if (!n->comment.empty()) text += "*";
    AddLine(moveList_, text, n);
    ++line;
  }
  const int row = select >= 0 && select < moveList_->count() ? select : moveList_->count() - 1;
  SelectRowQuietly(moveList_, row);
  FillVariationList(LineNode(moveList_, row));
  return 0;
}

int CVqUIView::FillMoveListFromRoot() {
  CGameChess& game = doc_.Game();
  const int result = FillMoveList(0, game.root.MainChild(), -1);
  moveList_->update();
  return result;
}

void CVqUIView::RemoveLastMoves(int n) {
  if (n <= 0) return;
  for (int i = 0; i < n && moveList_->count() > 0; ++i) delete moveList_->takeItem(moveList_->count() - 1);
  SelectRowQuietly(moveList_, moveList_->count() - 1);
}

void CVqUIView::SelectMoveLine(int index) {
  const int count = moveList_->count();
  if (count == 0) return;
  index = std::clamp(index, 0, count - 1);
  SelectRowQuietly(moveList_, index);
  if (CMoveNode* node = LineNode(moveList_, index))
    FillVariationList(node);
  else
    variationList_->clear();
}

void CVqUIView::OnMoveListSelChange() {
  const int line = moveList_->currentRow();
  if (line < 0) return;
  const CGameChess& game = doc_.Game();
  const int ply = game.Current()->state.plyCount;
  int d = line - ply;
  if (RootHasBlackToMove(game)) d = line == 1 ? -ply : d - 1;
  frame_.Browse(d);
  // A refused or clipped choice leaves the list showing the position the board shows.
  SelectMoveLine(frame_.MoveLineOfCurrentNode());
}

void CVqUIView::FillVariationList(CMoveNode* node) {
  if (!node) return;
  const QSignalBlocker blocker(variationList_);
  variationList_->clear();
  if (!node->parent) return;
  char16_t letter = u'A';
  int row = -1;
  for (CMoveNode* child : node->parent->children) {
    if (child == node) row = variationList_->count();
    AddLine(variationList_, QString(QChar(letter)) + ".    " + MoveText(*child), child);
    letter = letter == u'Z' ? u'a' : char16_t(letter + 1);
  }
  variationList_->setCurrentRow(row);
}

void CVqUIView::OnVariationSelChange() {
  const int moveLine = moveList_->currentRow();
  CMoveNode* a = LineNode(moveList_, moveLine);
  CMoveNode* b = LineNode(variationList_, variationList_->currentRow());
  if (!a || !b || a == b) return;
  if (!frame_.BrowseAllowed()) {
    FillVariationList(a);
    return;
  }
  RemoveLastMoves(moveList_->count() - moveLine);
  FillMoveList(moveLine, b, moveLine);
  PromoteToMainLine(*b);
  frame_.GoToVariation(*b);
}
