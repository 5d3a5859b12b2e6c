// Browsing through the moves of the game, by command and through the two lists.
#include <algorithm>
#include <mutex>

#include "game_controller.h"

namespace {

// A child becomes the main line: its weight goes above every sibling's.
void PromoteToMainLine(CMoveNode& node) {
  if (!node.parent || node.parent->children.size() < 2) return;
  std::int32_t highest = node.weight;
  for (const CMoveNode* sibling : node.parent->children) highest = std::max(highest, sibling->weight);
  node.weight = highest + 1;
}

}  // namespace

bool CGameController::BrowseAllowed() {
  if (RefuseInConnMode()) return false;
  return EngineSide() == NO_COLOR;
}

void CGameController::Browse(int n) {
  const Step step(*this);
  if (n == 0 || !BrowseAllowed()) return;
  if (IsEngineAnalysing()) SignalEngineStop();
  if (n < 0)
    BrowseBack(-n);
  else
    BrowseForward(n);
  // The analysis goes on from the position now shown.
  if (AnalysisOn()) UpdateEngineRequests([](AiGameState& game) { game.lastMove = MOVE_NONE; }, true);
}

void CGameController::BrowseBack(int k) {
  const Step step(*this);
  CGameChess& game = Game();
  if (k < 1 || game.Current()->state.plyCount < 1) return;
  StoreComment();
  game.Back(k);
  AfterBrowse();
}

void CGameController::BrowseForward(int k) {
  const Step step(*this);
  CGameChess& game = Game();
  if (k < 1 || game.Current()->state.plyCount == GetMainLineLength(game.root)) return;
  StoreComment();
  game.Forward(k);
  AfterBrowse();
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
  const CGameChess& game = Game();
  const int ply = game.Current()->state.plyCount;
  int d = row - ply;
  // With black first the second row holds no move: it stands for the start too.
  if (game.root.position.SideToMove() == BLACK) d = row == 1 ? -ply : d - 1;
  Browse(d);
}

void CGameController::ChooseVariation(int row) {
  const Step step(*this);
  CGameChess& game = Game();
  CMoveNode* shown = game.Current();
  if (!shown->parent || row < 0 || row >= static_cast<int>(shown->parent->children.size())) return;
  CMoveNode* chosen = shown->parent->children[static_cast<std::size_t>(row)];
  if (chosen == shown) return;
  if (!BrowseAllowed()) {
    // The list shows the shown node again.
    Changed({.node = true});
    return;
  }
  if (IsEngineAnalysing()) SignalEngineStop();
  StoreComment();
  PromoteToMainLine(*chosen);
  game.GameReenterMainLine();
  AfterBrowse();
  Changed({.lineFrom = game.Current()->state.plyCount});
  if (AnalysisOn()) UpdateEngineRequests([](AiGameState& game) { game.lastMove = MOVE_NONE; }, true);
}
