// The move list and the variation list beside the board. The rows hold texts only: a move-list
// row stands for a ply of the shown line and a variation row for a child index, so no row can
// point into a game that has been replaced.
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "change_set.h"
#include "game_controller.h"
#include "lang_text.h"
#include "list_box_vs.h"
#include "move_list_rows.h"
#include "program_texts.h"
#include "vq_ui_view.h"

namespace {

const QString kBlackFirstLine = QStringLiteral("1.  ========  ");

void AddLine(QListWidget* list, const QString& text) {
  auto* item = new QListWidgetItem(text, list);
  item->setSizeHint(QSize(0, CVqUIView::LIST_ITEM_HEIGHT));
}

// The shown line: the moves from the root to the shown node, then its main continuation;
// entry i is the node of ply i + 1.
std::vector<const CMoveNode*> ShownLine(const CGameChess& game) {
  std::vector<const CMoveNode*> line;
  for (const CMoveNode* n = game.Current(); n->parent; n = n->parent) line.push_back(n);
  std::reverse(line.begin(), line.end());
  for (const CMoveNode* n = game.Current()->MainChild(); n; n = n->MainChild()) line.push_back(n);
  return line;
}

bool RedMoved(const CMoveNode& node) { return node.position.SideToMove() == BLACK; }

// The line number of a red move: "<n>." and blanks up to a width of 6.
QString NumberedPrefix(int moveNumber) {
  QString prefix = QString::number(moveNumber) + ".";
  return prefix + QString(6 - prefix.size() > 2 ? 6 - prefix.size() : 2, u' ');
}

}  // namespace

QString CVqUIView::MoveText(const CMoveNode& node) const {
  return ShowsChineseMoves() ? GbkToQString(node.GetMoveTextChinese()) : QString::fromStdString(node.GetMoveText());
}

void CVqUIView::SyncMoveList(int lineFrom, int appendedRows) {
  if (lineFrom == ChangeSet::LINE_UNCHANGED) return;
  const QSignalBlocker blocker(moveList_);
  const CGameChess& game = controller_.Game();
  const std::vector<const CMoveNode*> line = ShownLine(game);
  const int plies = static_cast<int>(line.size());
  if (plies == 0) {
    moveList_->clear();
    return;
  }
  const int header = MoveListHeaderRows(game);
  // The rows of the plies before lineFrom stay; a list that does not reach them is rebuilt.
  int kept = std::clamp(lineFrom - 1, 0, plies);
  if (lineFrom <= 0 || moveList_->count() < header + kept) {
    moveList_->clear();
    AddLine(moveList_, LangText(u"View", u"game_started"));
    if (header > 1) AddLine(moveList_, kBlackFirstLine);
    kept = 0;
  }
  RemoveLastMoves(moveList_->count() - header - kept);
  int ply = kept + 1;
  for (; ply <= plies && ply < lineFrom + appendedRows; ++ply) AppendMoveLine(*line[static_cast<std::size_t>(ply - 1)]);
  if (ply <= plies) FillMoveList(line[static_cast<std::size_t>(ply - 1)]);
}

void CVqUIView::AppendMoveLine(const CMoveNode& node) {
  const int number = MoveNumberOfPly(controller_.Game(), node.state.plyCount);
  const QString prefix = RedMoved(node) ? QString::number(number) + ".  " : QStringLiteral("    ");
  AddLine(moveList_, prefix + MoveText(node) + "  ");
}

void CVqUIView::FillMoveList(const CMoveNode* node) {
  int width = 6;
  for (const CMoveNode* n = node; n; n = n->MainChild()) {
    QString text;
    if (RedMoved(*n)) {
      text = NumberedPrefix(MoveNumberOfPly(controller_.Game(), n->state.plyCount));
      width = static_cast<int>(text.size());
    } else {
      text = QString(width, u' ');
    }
    text += MoveText(*n) + "  ";
    if (n->parent && n->parent->children.size() > 1) text += "m";
    if (!n->comment.empty()) text += "*";
    AddLine(moveList_, text);
  }
}

void CVqUIView::RemoveLastMoves(int n) {
  for (int i = 0; i < n && moveList_->count() > 0; ++i) delete moveList_->takeItem(moveList_->count() - 1);
}

void CVqUIView::SelectMoveLine(int index) {
  const QSignalBlocker blocker(moveList_);
  const int count = moveList_->count();
  if (count == 0) return;
  index = std::clamp(index, 0, count - 1);
  // The list stays where the person scrolled it while the selection does not move.
  if (moveList_->SelectedRow() == index) return;
  moveList_->setCurrentRow(index);
  moveList_->scrollToItem(moveList_->item(index));
}

void CVqUIView::FillVariationList(const CMoveNode* node) {
  const QSignalBlocker blocker(variationList_);
  variationList_->clear();
  if (!node || !node->parent) return;
  char16_t letter = u'A';
  int row = -1;
  for (const CMoveNode* child : node->parent->children) {
    if (child == node) row = variationList_->count();
    AddLine(variationList_, QString(QChar(letter)) + ".    " + MoveText(*child));
    letter = letter == u'Z' ? u'a' : char16_t(letter + 1);
  }
  variationList_->setCurrentRow(row);
}
