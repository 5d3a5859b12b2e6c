/*
 * Holds the state behind the board view: the game record, the opening book, the classifier, the
 * shown position's legal moves, and each side's used time. Settings are loaded when the document
 * is built and saved when it is destroyed. Files that failed to save are reported once through the
 * callback. ResetGame and OnMoveMade both go through OnPositionShown, which refreshes the
 * legal-move set and the book query.
 */
#include "vq_ui_doc.h"

#include "config_xml.h"
#include "game_texts.h"
#include "program_dir.h"
#include "program_paths.h"
#include "setup_manager.h"

CVqUIDoc::CVqUIDoc(Clock clock, SaveFailed saveFailed) : clock_(std::move(clock)), saveFailed_(std::move(saveFailed)) {
  const std::int64_t now = clock_();
  turnStart_ = {now, now};
  classifier_ = std::make_shared<CEccoWrap>(GetProgramDir());
  if (CSetupManagerEx* setup = GetSetupManager()) {
    setup->Reset();
    // The settings must be loaded before OpenBookIfEnabled runs, because it reads the book switch
    // and the book name from them.
    LoadConfigXml(GetConfigPath(), *setup);
  }
  game_ = std::make_shared<CGameChess>();
  OpenBookIfEnabled();
}

CVqUIDoc::~CVqUIDoc() {
  // A failed save of config.xml goes to the front of the list, ahead of any files noted through
  // NoteNotSaved.
  if (CSetupManagerEx* setup = GetSetupManager(); setup && SaveConfigXml(GetConfigPath(), *setup) < 0)
    notSaved_.insert(notSaved_.begin(), GetConfigPath());
  if (!notSaved_.empty() && saveFailed_) saveFailed_(notSaved_);
}

bool CVqUIDoc::OnNewDocument() {
  ResetGame();
  return true;
}

void CVqUIDoc::OpenBookIfEnabled() {
  const CSetupManagerEx* setup = GetSetupManager();
  // A book that is already open is kept, so a later call never reopens it under a new name.
  if (!setup || !setup->openbook.use || bookCenter_) return;
  bookCenter_ = std::make_shared<COpenbookCenter>((GetOpenbookDir() / setup->openbook.name).string());
}

void CVqUIDoc::ResetGame() {
  bookLeaveCounter_ = 0;
  usedTime_ = {0, 0};
  game_->header.Clear();
  game_->Clear();
  OnPositionShown();
}

void CVqUIDoc::OnPositionShown() {
  const CPosition& pos = game_->Current()->position;
  RefreshLegalMoves(pos);
  if (bookCenter_) bookCenter_->QueryPosition(pos);
}

void CVqUIDoc::OnMoveMade() {
  OnPositionShown();
  const CMoveNode& node = *game_->Current();
  const Color side = node.position.SideToMove();
  const std::int64_t now = clock_();
  // The game's first move is not charged. After that, the mover is charged the time since its turn
  // started, which was when the opponent moved. For example, red moves at ply 1 and black answers
  // at ply 2 after 3000 ms, so black is charged 3000 ms.
  if (node.state.plyCount > 1) {
    const Color mover = Color(side ^ 1);
    usedTime_[mover] += static_cast<int>(now - turnStart_[mover]);
  }
  turnStart_[side] = now;
}

int CVqUIDoc::RefreshLegalMoves(const CPosition& pos) {
  legalMoves_.clear();
  std::array<MoveEntry, MAX_MOVES> buffer;
  const MoveEntry* end = pos.GenerateLegalMoves(buffer);
  // The set drops duplicates, and the returned count is the size of the set.
  for (const MoveEntry* e = buffer.data(); e != end; ++e) legalMoves_.insert(e->move);
  return static_cast<int>(legalMoves_.size());
}

int CVqUIDoc::GetLegalTargets(int square, std::set<int>& targets) const {
  // An out-of-range square returns 0 and leaves targets untouched. Otherwise targets is added to
  // without being cleared, and its whole size is returned.
  if (square < 0 || square >= SQ_NONE) return 0;
  for (Move m : legalMoves_)
    if (FromSquare(m) == square) targets.insert(ToSquare(m));
  return static_cast<int>(targets.size());
}

Move CVqUIDoc::GetBookMove() const {
  if (!bookCenter_) return MOVE_NONE;
  const Move m = bookCenter_->PickMove();
  if (m == MOVE_NONE) return MOVE_NONE;
  // The book's pick is checked against the current game, so an entry that is not legal there gives
  // MOVE_NONE.
  return GameIsLegalMove(*game_, m) ? m : MOVE_NONE;
}

TimeLimitValues CurrentTimeLimits(const CSetupManagerEx& setup) {
  const auto& t = setup.timelimit;
  return {t.mode, t.td.sec, t.td.depth, t.ps.minu, t.ps.plusec};
}
