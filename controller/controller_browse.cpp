// Browsing through the moves of the game, by command and through the two lists.
#include <algorithm>

#include "game_controller.h"
#include "move_list_rows.h"

namespace {

// A child becomes the main line: its weight goes above every sibling's.
void PromoteToMainLine(CMoveNode& node) {
  if (!node.parent || node.parent->children.size() < 2) return;
  // The start includes the node's own weight. For example, siblings weighing 3 and 7 give the
  // chosen node 8.
  std::int32_t highest = node.weight;
  for (const CMoveNode* sibling : node.parent->children) highest = std::max(highest, sibling->weight);
  node.weight = highest + 1;
}

}  // namespace

bool CGameController::BrowseAllowed() {
  // Browsing is refused in connection mode, and also while the engine plays a side.
  if (RefuseInConnMode()) return false;
  return engine_.Side() == NO_COLOR;
}

bool CGameController::CanBrowse(BrowseStep step) const {
  const CGameChess& game = Game();
  switch (step) {
    case BrowseStep::Start:
    case BrowseStep::BackFive:
    case BrowseStep::Back:
      return game.Current()->state.plyCount != 0;
    case BrowseStep::Forward:
    case BrowseStep::ForwardFive:
    case BrowseStep::End:
      return game.Current() != game.Last();
  }
  return false;
}

void CGameController::Browse(BrowseStep step) {
  const CMoveNode& shown = *Game().Current();
  switch (step) {
    case BrowseStep::Start:
      // Going back by the shown ply count lands on the root.
      Browse(-shown.state.plyCount);
      break;
    case BrowseStep::BackFive:
      Browse(-5);
      break;
    case BrowseStep::Back:
      Browse(-1);
      break;
    case BrowseStep::Forward:
      Browse(1);
      break;
    case BrowseStep::ForwardFive:
      Browse(5);
      break;
    case BrowseStep::End:
      // The step count is the main line's length measured from the shown node.
      Browse(GetMainLineLength(shown));
      break;
  }
}

void CGameController::Browse(int n) {
  const Step step(*this);
  if (n == 0 || !BrowseAllowed()) return;
  CGameChess& game = doc_.Game();
  const int ply = game.Current()->state.plyCount;
  // Going back at the root, or forward at the main line's end, returns early, so a running
  // analysis is left untouched.
  if (n < 0 ? ply < 1 : ply == GetMainLineLength(game.root)) return;
  if (engine_.IsAnalysing()) engine_.Stop();
  // The comment is stored before moving so that it stays with the node being left.
  StoreComment();
  if (n < 0)
    game.Back(-n);
  else
    game.Forward(n);
  AfterBrowse();
  // The analysis goes on from the position now shown.
  if (engine_.AnalysisOn()) engine_.Go(MOVE_NONE);
}

void CGameController::AfterBrowse() {
  doc_.OnPositionShown();
  ShowNodeMarks();
  ClearEngineText();
  Changed({.board = true, .node = true});
}

void CGameController::ChooseMoveLine(int row) {
  const Step step(*this);
  if (row < 0) return;
  // Browses by the row's ply minus the shown ply. For example, shown ply 6 and a row at ply 2 give
  // Browse(-4).
  Browse(PlyOfMoveListRow(Game(), row) - Game().Current()->state.plyCount);
}

void CGameController::ChooseVariation(int row) {
  const Step step(*this);
  CGameChess& game = doc_.Game();
  CMoveNode* shown = game.Current();
  // The row indexes the shown node's siblings; a row out of range, or a shown root, does nothing.
  if (!shown->parent || row < 0 || row >= static_cast<int>(shown->parent->children.size())) return;
  CMoveNode* chosen = shown->parent->children[static_cast<std::size_t>(row)];
  if (chosen == shown) return;
  if (!BrowseAllowed()) {
    // The list shows the shown node again.
    Changed({.node = true});
    return;
  }
  if (engine_.IsAnalysing()) engine_.Stop();
  StoreComment();
  PromoteToMainLine(*chosen);
  // The weight must be raised first, so that reentering the main line goes through the chosen
  // child.
  game.GameReenterMainLine();
  // The main line now ends elsewhere, as after a move played by hand.
  ForgetResult();
  AfterBrowse();
  // The move list is redrawn from the ply now shown, since the main line after it has changed.
  Changed({.lineFrom = game.Current()->state.plyCount});
  if (engine_.AnalysisOn()) engine_.Go(MOVE_NONE);
}
