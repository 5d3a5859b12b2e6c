// The controller's steps, its wiring, and what the engine thread is told of the game.
#include "game_controller.h"

#include "game_texts.h"
#include "lang_mng.h"
#include "move_list_rows.h"

// Registers the controller as the engine session's listener, so the engine's messages, moves and
// stops come back through the IEngineEvents overrides.
CGameController::CGameController(CVqUIDoc& doc, CEngineSession& engine) : doc_(doc), engine_(engine) {
  engine_.SetEvents(this);
}

// Detaches both pointers the session holds, so a message arriving after the controller is gone
// finds no listener and no window.
CGameController::~CGameController() {
  engine_.SetEvents(nullptr);
  engine_.SetHost(nullptr);
}

// The session gets the same window, so its boxes and timers and the controller's share one host;
// null detaches both.
void CGameController::SetHost(IGameHost* host) {
  host_ = host;
  engine_.SetHost(host);
}

void CGameController::AttachModes(CConnectionMode* connection, CArenaMode* arena) {
  connection_ = connection;
  arena_ = arena;
}

void CGameController::Changed(const ChangeSet& changes) { pending_.Merge(changes); }

void CGameController::FlushChanges() {
  // The exchange empties pending_ before Refresh runs, so changes recorded during the refresh go
  // to the next step instead of being sent twice.
  const ChangeSet changes = std::exchange(pending_, {});
  if (host_) host_->Refresh(changes);
  // Whichever step asked the book, a book too slow to answer is told of once.
  if (COpenbookCenter* book = doc_.BookCenter(); book && book->TakeSlowNotice())
    ShowMessage(u"Mainframe", u"ob_too_slow");
}

void CGameController::SetMode(FrameMode mode) {
  // The Step guard makes the outermost step flush its changes to the window when it ends.
  const Step step(*this);
  mode_ = mode;
}

void CGameController::MarkGameOver() {
  const Step step(*this);
  gameOver_ = true;
  DropPick();
  Changed({.board = true});
}

void CGameController::SetTitle(WindowTitle title) {
  const Step step(*this);
  SetGameTitle(std::move(title));
}

// Both titles take the new one; SetTitleStatus later changes only title_.status, so gameTitle_
// keeps the title without a status.
void CGameController::SetGameTitle(WindowTitle title) { title_ = gameTitle_ = std::move(title); }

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

// Without a window the task is dropped; otherwise it runs inside its own Step, so its changes
// reach Refresh.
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
  if (!engine_.IsBusy()) return false;
  ShowMessage(u"Mainframe", u"stop_first");
  return true;
}

void CGameController::StoreComment() {
  const Step step(*this);
  std::string text;
  // False means nothing was typed, so the stored comment stays as it was.
  if (!host_ || !host_->TakeEditedComment(text)) return;
  // Kept as typed, in UTF-8; an emptied editor clears the comment.
  CMoveNode& node = *doc_.Game().Current();
  node.SetComment(std::move(text));
  // The move's row says whether it has a comment.
  if (node.parent) Changed({.lineFrom = node.state.plyCount});
}

int CGameController::MoveLineOfCurrentNode() const {
  return MoveListRowOfPly(Game(), Game().Current()->state.plyCount);
}

BoardArrows CGameController::Arrows() const {
  // arrows_ is kept rather than cleared, so it shows again once a line arrives.
  if (gameOver_ || GetPvLine().empty()) return NO_ARROWS;
  return arrows_;
}

void CGameController::ClearArrows() {
  arrows_ = NO_ARROWS;
  Changed({.board = true});
}

// The && means a stopped clock is never ticked.
bool CGameController::ClockTick() { return ClocksRunning() && clocks_.Tick(Game().Current()->position.SideToMove()); }

AiSearchInput CGameController::SearchInput() const {
  const CMoveNode& node = *Game().Current();
  const CPosition& pos = node.position;
  // For the root, previous stays empty and played is MOVE_NONE.
  AiSearchInput search{.position = NodeGetUcciPosition(node),
                       .sideToMove = pos.SideToMove(),
                       .timePart = {},
                       .previous = node.parent ? NodeGetUcciPosition(*node.parent) : std::string(),
                       .played = node.parent ? node.move : MOVE_NONE};
  // Without a setup manager timePart stays empty.
  if (const CSetupManagerEx* setup = GetSetupManager())
    search.timePart = BuildGoTimeParams(CurrentTimeLimits(*setup), pos.PlyCount(), doc_.UsedTimeMs(pos.SideToMove()));
  return search;
}
