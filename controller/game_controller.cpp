// The controller's steps and the engine thread's request block.
#include "game_controller.h"

#include <mutex>
#include <shared_mutex>

#include "game_texts.h"
#include "lang_mng.h"
#include "setup_manager.h"

CGameController::CGameController(CVqUIDoc& doc, AiThreadParam& ai) : doc_(doc), ai_(ai) {
  enableFlags_.fill(true);
  engineStatus_ = EngineStateText(false);
}

void CGameController::AttachModes(CConnectionMode* connection, CArenaMode* arena) {
  connection_ = connection;
  arena_ = arena;
}

void CGameController::Batch(const std::function<void()>& change) {
  const Step step(*this);
  change();
}

void CGameController::Changed(const ChangeSet& changes) { pending_.Merge(changes); }

void CGameController::FlushChanges() {
  const ChangeSet changes = std::exchange(pending_, {});
  if (host_) host_->Refresh(changes);
  // Whichever step asked the book, a book too slow to answer is told of once.
  if (COpenbookCenter* book = doc_.BookCenter(); book && book->TakeSlowNotice())
    ShowMessage(u"Mainframe", u"ob_too_slow");
}

void CGameController::SetTitle(WindowTitle title) {
  const Step step(*this);
  title_ = std::move(title);
}

void CGameController::SetTitleStatus(std::u16string status) {
  const Step step(*this);
  title_.status = std::move(status);
}

void CGameController::ShowMessage(std::u16string_view section, std::u16string_view key) {
  ShowMessage(GetLangText(section, key));
}

void CGameController::ShowMessage(const std::u16string& text) {
  if (host_) host_->ShowMessage(text);
}

void CGameController::RunLater(int ms, std::function<void()> task) {
  if (!host_) return;
  host_->RunLater(ms, [this, task = std::move(task)] {
    const Step step(*this);
    task();
  });
}

bool CGameController::RefuseInConnMode() {
  if (mode_ != FrameMode::Connection) return false;
  ShowMessage(u"Mainframe", u"conn_stop_conn");
  return true;
}

bool CGameController::RefuseWhileThinking() {
  if (!IsEngineBusy()) return false;
  ShowMessage(u"Mainframe", u"stop_first");
  return true;
}

void CGameController::StoreComment() {
  std::string text;
  // Kept as typed, in UTF-8; an emptied editor clears the comment.
  if (host_ && host_->TakeEditedComment(text)) Game().Current()->SetComment(std::move(text));
}

int CGameController::MoveLineOfCurrentNode() const {
  const CGameChess& game = Game();
  const int ply = game.Current()->state.plyCount;
  const bool blackFirst = game.root.position.SideToMove() == BLACK;
  return ply + (blackFirst && ply != 0 ? 1 : 0);
}

BoardArrows CGameController::Arrows() const {
  if (gameOver_ || GetPvLine().empty()) return NO_ARROWS;
  return arrows_;
}

bool CGameController::ClockTick() { return ClocksRunning() && clocks_.Tick(Game().Current()->position.SideToMove()); }

// --- The engine thread's request block.

void CGameController::UpdateEngineRequests(const std::function<void(AiGameState&)>& change, bool wake) {
  {
    std::unique_lock lock(ai_.lock);
    change(ai_.game);
    if (wake) {
      const CGameChess& game = Game();
      const CPosition& pos = game.Current()->position;
      AiSearchInput& search = ai_.game.search;
      search.position = GameGetUcciPosition(game);
      search.sideToMove = pos.SideToMove();
      if (const CSetupManagerEx* setup = GetSetupManager())
        search.timePart =
            BuildGoTimeParams(CurrentTimeLimits(*setup), pos.PlyCount(), doc_.UsedTimeMs(pos.SideToMove()));
    }
  }
  if (wake && ai_.events) (*ai_.events)[EVENT_AI_WAKE].Set();
}

void CGameController::WakeEngine() {
  UpdateEngineRequests([](AiGameState&) {}, true);
}

void CGameController::SignalEngineStop() {
  UpdateEngineRequests([](AiGameState& game) { game.stopRequest = true; }, true);
}

void CGameController::QueueEngineLines(std::vector<std::string> lines) {
  {
    std::unique_lock lock(ai_.lock);
    ai_.queuedLines.insert(ai_.queuedLines.end(), std::make_move_iterator(lines.begin()),
                           std::make_move_iterator(lines.end()));
  }
  if (ai_.events) (*ai_.events)[EVENT_AI_WAKE].Set();
}

std::size_t CGameController::EngineInputLimit() const {
  return ai_.engine ? ai_.engine->InputLimit() : UcciEngineLimits{}.input.queueBytes;
}

void CGameController::StopEngineThenQueue(std::vector<std::string> lines) {
  {
    std::unique_lock lock(ai_.lock);
    ai_.queuedLines.insert(ai_.queuedLines.end(), std::make_move_iterator(lines.begin()),
                           std::make_move_iterator(lines.end()));
    ai_.game.stopRequest = true;
    ai_.notify = true;
  }
  resumeAfterStop_ = true;
  if (ai_.events) (*ai_.events)[EVENT_AI_WAKE].Set();
}

EngineState CGameController::ReadEngineState() const {
  std::shared_lock lock(ai_.lock);
  return ai_.engineState;
}

bool CGameController::IsEngineBusy() const {
  const EngineState state = ReadEngineState();
  return state == EngineState::Thinking || state == EngineState::Pondering;
}

bool CGameController::IsEngineAnalysing() const {
  std::shared_lock lock(ai_.lock);
  return ai_.engineState == EngineState::Pondering && ai_.game.analysis;
}

Color CGameController::EngineSide() const {
  std::shared_lock lock(ai_.lock);
  return ai_.game.engineSide;
}

bool CGameController::PonderOn() const {
  std::shared_lock lock(ai_.lock);
  return ai_.game.ponder;
}

bool CGameController::AnalysisOn() const {
  std::shared_lock lock(ai_.lock);
  return ai_.game.analysis;
}
