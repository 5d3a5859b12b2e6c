// The one refresh step: after every change of the controller, the board, both lists, the panes,
// the status bar, the toolbar's lists, the title and the commands show the controller's state
// again.
#include <QDockWidget>
#include <algorithm>

#include "book_center.h"
#include "dlg_chart_score.h"
#include "engine_session.h"
#include "game_controller.h"
#include "high_combo_box_button.h"
#include "lang_text.h"
#include "list_legal_move.h"
#include "main_frame.h"
#include "setup_manager.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"
#include "workspace_bar_ml.h"

void CMainFrame::Refresh(const ChangeSet& changes) {
  const CGameChess& game = controller_.Game();
  // When look and layout both changed, only ApplyInterfaceSettings runs.
  if (changes.look)
    view_->ApplyInterfaceSettings();
  else if (changes.layout)
    view_->ApplyViewLayout();
  if (changes.newGame) {
    view_->ResetClockDigits();
    scoreChart_->ClearScores();
  }
  if (changes.header) view_->ShowHeader();
  // The move list is synced on every refresh, lineFrom and appendedRows telling the view which
  // rows are new; the variation list is refilled only when the node or the line moved.
  view_->SyncMoveList(changes.lineFrom, changes.appendedRows);
  view_->SelectMoveLine(controller_.MoveLineOfCurrentNode());
  if (changes.node || changes.lineFrom != ChangeSet::LINE_UNCHANGED) view_->FillVariationList(game.Current());
  if (changes.opening) view_->ShowOpeningName();
  view_->ShowSideToMoveMarker();
  // A new game, look or layout repaints the whole view; otherwise only the board redraws, and only
  // when the board or the node changed.
  if (changes.newGame || changes.look || changes.layout)
    view_->update();
  else if (changes.board || changes.node)
    view_->RedrawBoard();
  if (changes.node) detailPane_->SetComment(game.Current()->comment);
  if (changes.node || changes.book) RefreshBookList();
  // From here on everything is redone on each refresh, whatever changed; ShowEngineStarting
  // returns early when the starting state is unchanged, so the override cursor is set and restored
  // in pairs.
  ShowEngineText(changes);
  ShowStatusPanes();
  SelectConfiguredEngine();
  ShowEngineStarting(engine_.Starting());
  setWindowTitle(Title());
  commands_.Refresh();
}

void CMainFrame::ShowEngineText(const ChangeSet& changes) {
  // New entries go above the text; only a text replaced is written anew, so a chatty engine
  // costs the window what it adds, not what it has said.
  const auto& entries = controller_.EngineOutput().Entries();
  // New entries lie at the front. With 10 entries, detailAdded 3 takes entries 0 to 2 and prepends
  // them, while detailAdded 12 is cut to 10; a replaced text takes all entries.
  const std::size_t shown =
      changes.detailReplaced ? entries.size() : std::min<std::size_t>(changes.detailAdded, entries.size());
  // Nothing added and nothing replaced leaves the pane as it is.
  if (!changes.detailReplaced && shown == 0) return;
  QStringList texts;
  for (std::size_t i = 0; i < shown; ++i) texts << QStr(entries[i]);
  if (changes.detailReplaced)
    detailPane_->SetEntries(texts);
  else
    detailPane_->PrependEntries(texts, static_cast<int>(CEngineOutput::MAX_ENTRIES));
}

// Without a book centre the list is not touched, so it keeps what it showed last.
void CMainFrame::RefreshBookList() {
  const COpenbookCenter* book = controller_.Doc().BookCenter();
  // A folded pane's list is filled when it slides out.
  if (!book || !movePane_->isVisible()) return;
  movePane_->List()->FillFromBook(controller_.Game().Current()->position, book->MoveMap());
}

// With base "A B": NewGame gives "newgame text - A B", Leading with text "X" gives "X - A B", and
// a status "S" then makes "X - A B - S"; any other kind keeps the base.
QString CMainFrame::Title() const {
  const WindowTitle& title = controller_.Title();
  QString text = baseTitle_;
  if (title.kind == WindowTitle::Kind::NewGame) text = FrameText(u"app_title_newgame") + " - " + text;
  if (title.kind == WindowTitle::Kind::Leading) text = QStr(title.text) + " - " + text;
  if (!title.status.empty()) text += " - " + QStr(title.status);
  return text;
}

void CMainFrame::ShowStatusPanes() {
  // Any side to move other than BLACK shows the white_turn text.
  const bool black = controller_.Game().Current()->position.SideToMove() == BLACK;
  SetStatusPane(StatusPane::Turn, FrameText(black ? u"black_turn" : u"white_turn"));
  SetStatusPane(StatusPane::Engine, QStr(controller_.EngineStatus()));
  const CSetupManagerEx* setup = GetSetupManager();
  // Without a setup manager the turn and engine panes are still updated, but the time control and
  // book panes keep their old text.
  if (!setup) return;
  const auto& t = setup->timelimit;
  // Per-move mode shows seconds and depth; every other mode shows game minutes and the seconds
  // added per move.
  if (t.mode == TIME_PER_MOVE)
    SetStatusPane(StatusPane::TimeControl, FrameText(u"step_time") + QString::number(t.td.sec) + " " +
                                               FrameText(u"step_depth") + QString::number(t.td.depth));
  else
    SetStatusPane(StatusPane::TimeControl, FrameText(u"game_time") + QString::number(t.ps.minu) + " " +
                                               FrameText(u"plus_sec") + QString::number(t.ps.plusec));
  SetStatusPane(StatusPane::Book, FrameText(setup->openbook.use ? u"use_ob" : u"notuse_ob"));
}
