// Browsing through the moves of the game.
#include <mutex>
#include <shared_mutex>

#include "main_frame.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"

bool CMainFrame::BrowseAllowed() {
  // Browsing is refused in connection mode and whenever the engine plays a side.
  if (RefuseInConnMode()) return false;
  return EngineSide() == NO_COLOR;
}

int CMainFrame::MoveLineOfCurrentNode() const {
  const CGameChess& game = doc_.Game();
  const int ply = game.Current()->state.plyCount;
  const bool blackFirst = game.root.position.SideToMove() == BLACK;
  return ply + (blackFirst && ply != 0 ? 1 : 0);
}

void CMainFrame::Browse(int n) {
  if (n == 0 || !BrowseAllowed()) return;
  const bool analysing = IsEngineAnalysing();
  // An analysing engine is signalled to stop before the position changes. With the analysis
  // setting on, it is then asked again with no last move.
  if (analysing) SignalEngineStop();
  if (n < 0)
    BrowseBack(-n);
  else
    BrowseForward(n);
  bool analysis = false;
  {
    std::shared_lock lock(App().AiParam().lock);
    analysis = App().AiParam().game.analysis;
  }
  if (analysis) UpdateEngineRequests([](AiGameState& game) { game.lastMove = MOVE_NONE; }, true);
}

void CMainFrame::BrowseBack(int k) {
  CGameChess& game = doc_.Game();
  const int p = game.Current()->state.plyCount;
  // Nothing happens for k below 1 or at the root. The comment is stored before moving, so an edit
  // stays with the node it was written on.
  if (k < 1 || p < 1) return;
  StoreComment();
  game.Back(k);
  AfterBrowse();
}

void CMainFrame::BrowseForward(int k) {
  CGameChess& game = doc_.Game();
  const int p = game.Current()->state.plyCount;
  // Going forward stops at the end of the main line, measured from the root.
  if (k < 1 || p == GetMainLineLength(game.root)) return;
  StoreComment();
  game.Forward(k);
  AfterBrowse();
}

void CMainFrame::GoToVariation(CMoveNode& node) {
  CGameChess& game = doc_.Game();
  StoreComment();
  if (game.Current() != &node) game.GameReenterMainLine();
  AfterBrowse();
}

void CMainFrame::AfterBrowse() {
  // Each part of the window is refreshed from the new current node, and the command states come
  // last so they see the finished position.
  doc_.OnPositionShown();
  view_->RefreshBoardAfterBrowse();
  view_->SelectMoveLine(MoveLineOfCurrentNode());
  ShowComment();
  ClearDetailPane();
  RefillBookList();
  ShowTurnPane();
  commands_.Refresh();
}
