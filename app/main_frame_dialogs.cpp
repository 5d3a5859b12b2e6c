// The dialogs the frame opens: header, position set-up, game library, engine commands,
// arena, engine match, and the two tool windows (variation board, score chart).
#include "dlg_aidetail_board.h"
#include "dlg_arena.h"
#include "dlg_chart_score.h"
#include "dlg_engine_cmd.h"
#include "dlg_game_header.h"
#include "dlg_game_lib.h"
#include "dlg_put_game.h"
#include "dlg_start_ai_fight.h"
#include "frame_hosts.h"
#include "main_frame.h"
#include "move_node.h"
#include "qt_path.h"
#include "ui_seams.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"

namespace {
constexpr const char* TWO_KINGS_FEN = "5k3/9/9/9/9/9/9/9/9/4K4 w - - 0 1";
}  // namespace

void CMainFrame::CreateToolWindows() {
  variationBoard_ = new CDlgAidetailBoard([this] { return GetPvLine(); }, [this] { return view_->orientation; }, this);
  variationBoard_->hide();
  scoreChart_ = new CDlgChartScore(this);
  scoreChart_->hide();
  connect(this, &CMainFrame::scorePoint, scoreChart_, &CDlgChartScore::AddScore);
  connect(this, &CMainFrame::scoreChartCleared, scoreChart_, &CDlgChartScore::ClearScores);
}

void CMainFrame::OnEditHeader() {
  CDlgGameHeader dialog(doc_.Game(), this);
  if (Ui().RunModal(dialog) == QDialog::Accepted) view_->ShowHeader();
}

void CMainFrame::OpenPositionSetup(const CPosition& start) {
  if (RefuseWhileThinking() || RefuseInConnMode()) return;
  CDlgPutGame dialog(doc_.Game(), start, view_->orientation, this);
  if (Ui().RunModal(dialog) != QDialog::Accepted) return;
  // The board, the legal moves, the book and the lists all follow the new position.
  RefreshAfterPositionLoad();
}

void CMainFrame::OnSetupFrom(int which) {
  CPosition position;
  if (which == 0)
    position = doc_.Game().Current()->position;
  else
    position.SetFen(which == 1 ? START_FEN : TWO_KINGS_FEN);
  OpenPositionSetup(position);
}

void CMainFrame::OnOpenGameLibrary() {
  CDlgGameLib dialog(this);
  if (Ui().RunModal(dialog) != QDialog::Accepted) return;
  std::shared_ptr<CGameChess> game = dialog.TakeGame();
  if (!game) return;
  const QString name = PathToQString(dialog.GamePath().filename());
  // The engine may be busy: the game goes in place once it has stopped.
  DeferredAction action;
  action.apply = [this, game, name] {
    doc_.Game().ReplaceWith(std::move(*game));
    if (!name.isEmpty()) SetTitleSuffix(name, true);
    RefreshAfterPositionLoad();
  };
  RequestEngineStopForAction(std::move(action));
}

void CMainFrame::OnEngineCommands() {
  if (RefuseInConnMode()) return;
  CFrameEngineCommandHost host(*this);
  CDlgEngineCmd dialog(host, this);
  Ui().RunModal(dialog);
}

void CMainFrame::OnArenaStart() {
  if (RefuseInConnMode()) return;
  CDlgArena dialog(this);
  if (Ui().RunModal(dialog) != QDialog::Accepted) return;
  mode_ = FrameMode::Arena;
  StartArenaGame();
}

void CMainFrame::OnEngineMatch() {
  CDlgStartAiFight dialog(this);
  if (Ui().RunModal(dialog) != QDialog::Accepted) return;
  // The match itself is no mode of this program: either answer leaves everything as it is.
  AskAppYesNo(this, QStringLiteral("确定要进入引擎对战模式吗？"));
}

void CMainFrame::ShowEngineDetailBoard() {
  if (variationBoard_->isVisible() || !app_.IsEngineBusy()) return;
  const std::string line = GetPvLine();
  if (line.empty()) return;
  variationBoard_->LoadPvLine(line);
  variationBoard_->show();
}
