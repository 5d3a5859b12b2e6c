// Play flow: user, engine and book moves, the refresh after a move, game over and the
// engine-control commands.
#include <QSignalBlocker>

#include <mutex>
#include <shared_mutex>

#include "game_texts.h"
#include "lang_text.h"
#include "main_frame.h"
#include "notation.h"
#include "program_paths.h"
#include "setup_manager.h"
#include "ui_seams.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"

namespace {

// F5 waits this long before it asks the engine to move now.
constexpr int MOVE_NOW_DELAY_MS = 1000;

QString FrameText(const char16_t* key) { return LangText(u"Mainframe", key); }

}  // namespace

Color CMainFrame::EngineSide() const {
  // The engine thread writes the game state, so reads take the shared lock.
  std::shared_lock lock(app_.AiParam().lock);
  return app_.AiParam().game.engineSide;
}

bool CMainFrame::IsEngineAnalysing() const {
  std::shared_lock lock(app_.AiParam().lock);
  // Analysis is recognised by the Pondering state together with the analysis flag.
  return app_.AiParam().engineState == EngineState::Pondering && app_.AiParam().game.analysis;
}

void CMainFrame::UpdateEngineRequests(const std::function<void(AiGameState&)>& change, bool wake) {
  {
    AiThreadParam& param = app_.AiParam();
    std::unique_lock lock(param.lock);
    // The change and the rebuilt search input are written under one lock, so the thread never sees
    // a request without its matching position.
    change(param.game);
    if (wake) {
      const CGameChess& game = doc_.Game();
      const CPosition& pos = game.Current()->position;
      AiSearchInput& search = param.game.search;
      search.position = GameGetUcciPosition(game);
      search.sideToMove = pos.SideToMove();
      if (const CSetupManagerEx* setup = GetSetupManager())
        search.timePart = BuildGoTimeParams(CurrentTimeLimits(*setup), pos.PlyCount(), doc_.UsedTimeMs(pos.SideToMove()));
    }
  }
  // The thread is woken only after the lock is released.
  if (wake) app_.WakeEngineThread();
}

void CMainFrame::WakeEngine() {
  // An empty change just refreshes the search input from the current game and wakes the thread.
  UpdateEngineRequests([](AiGameState&) {}, true);
}

void CMainFrame::SignalEngineStop() {
  UpdateEngineRequests([](AiGameState& game) { game.stopRequest = true; }, true);
}

bool CMainFrame::RefuseInConnMode() {
  if (mode_ != FrameMode::Connection) return false;
  ShowAppMessage(this, FrameText(u"conn_stop_conn"));
  return true;
}

bool CMainFrame::RefuseWhileThinking() {
  if (!app_.IsEngineBusy()) return false;
  ShowAppMessage(this, FrameText(u"stop_first"));
  return true;
}

void CMainFrame::CutPlayedLine() {
  CGameChess& game = doc_.Game();
  if (game.Current() == game.Last()) return;
  // The view drops the moves after the current node, and clearing children leaves the new move as
  // the only continuation. For example, six moves beyond the current node removes six rows.
  view_->RemoveLastMoves(GetMainLineLength(*game.Current()));
  game.Current()->children.clear();
}

bool CMainFrame::AddMoveToGame(Move m) {
  CGameChess& game = doc_.Game();
  // The played line goes only for a move the game takes.
  if (!GameIsLegalMove(game, m)) return false;
  StoreComment();
  CutPlayedLine();
  // A nullptr from AddMove means the move was not added.
  return game.AddMove(*game.Current(), m) != nullptr;
}

bool CMainFrame::EndWhenNoLegalMove() {
  // The document has just listed the legal moves of the new position.
  if (!doc_.LegalMoves().empty()) return false;
  CGameChess& game = doc_.Game();
  // The side to move that has no legal move loses: Red to move gives RESULT_BLACK_WINS.
  game.header.result = game.Current()->position.SideToMove() == RED ? RESULT_BLACK_WINS : RESULT_RED_WINS;
  return true;
}

void CMainFrame::EndGameWithoutLegalMove() {
  if (mode_ == FrameMode::Normal) {
    OnGameOver();
    SignalEngineStop();
  } else if (mode_ == FrameMode::Arena) {
    // OnArenaGameOver gets 1 when the stuck side is not the engine's side, and 0 otherwise.
    // Connection mode does nothing here.
    OnArenaGameOver(doc_.Game().Current()->position.SideToMove() != EngineSide() ? 1 : 0);
  }
}

void CMainFrame::OnUserMove(Move m) {
  // A move after game over, or one the game refuses, is dropped without a message.
  if (gameOver_ || !AddMoveToGame(m)) return;
  doc_.OnMoveMade();
  AfterMoveUpdate(m);
  if (EndWhenNoLegalMove())
    EndGameWithoutLegalMove();
  else
    RequestEngineMove(m);
}

void CMainFrame::OnEngineMove(Move m) {
  if (gameOver_ || !AddMoveToGame(m)) {
    // An illegal engine move is reported only while the game is still running.
    if (!gameOver_) ReportIllegalEngineMove();
    return;
  }
  // In Connection mode the engine's move reaches the peer before the local refresh.
  if (mode_ == FrameMode::Connection) SendConnMove(m);
  doc_.OnMoveMade();
  AfterMoveUpdate(m);
  if (EndWhenNoLegalMove())
    EndGameWithoutLegalMove();
  else
    WakeEngine();
}

void CMainFrame::PlayBookMove(Move m) {
  if (gameOver_ || !AddMoveToGame(m)) return;
  if (mode_ == FrameMode::Connection) SendConnMove(m);
  doc_.OnMoveMade();
  AfterMoveUpdate(m);
  if (EndWhenNoLegalMove()) EndGameWithoutLegalMove();
}

void CMainFrame::RequestEngineMove(Move last) {
  const CSetupManagerEx* setup = GetSetupManager();
  bool analysis = false;
  Color engineSide = NO_COLOR;
  {
    std::shared_lock lock(app_.AiParam().lock);
    analysis = app_.AiParam().game.analysis;
    engineSide = app_.AiParam().game.engineSide;
  }
  const Color toMove = doc_.Game().Current()->position.SideToMove();
  // The book is used only on the engine's turn outside analysis, with the book on and the counter
  // within the leave limit. For example, leave 8 with counter 9 goes straight to the search.
  if (engineSide == toMove && !analysis && setup && setup->openbook.use &&
      setup->openbook.leave >= doc_.BookLeaveCounter()) {
    if (const Move book = doc_.GetBookMove(); book != MOVE_NONE) {
      PlayBookMove(book);
      return;
    }
  }
  // The played move is recorded and the thread is woken with a freshly built search input.
  UpdateEngineRequests([last](AiGameState& game) { game.lastMove = last; }, true);
}

void CMainFrame::AfterMoveUpdate(Move m) {
  view_->OnMoveMade(m);
  PlayMoveSound();
  ShowComment();
  ShowStatusPanes();
  const CMoveNode& node = *doc_.Game().Current();
  if (const std::string chinese = node.GetMoveTextChinese(); !chinese.empty())
    SetTitleSuffix(GbkToQString(chinese), true);
  RefillBookList();
  ClearDetailPane();
  commands_.Refresh();
}

void CMainFrame::PlayMoveSound() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  const CMoveNode& node = *doc_.Game().Current();
  const char* file = nullptr;
  // Check takes precedence over capture, and capture over a plain move. With the check sound off,
  // a capturing check plays cap.wav.
  if (setup->var.soundchk && node.state.checkers)
    file = "check.wav";
  else if (setup->var.soundcap && node.state.capturedType != 0)
    file = "cap.wav";
  else if (setup->var.soundmv)
    file = "mov.wav";
  if (file) Ui().PlaySound(GetSoundDir() / file);
}

void CMainFrame::OnGameOver() {
  gameOver_ = true;
  // Clearing the engine side, ponder and analysis stops new searches. wake is false, so callers
  // such as OnResign signal the stop themselves.
  UpdateEngineRequests(
      [](AiGameState& game) {
        game.engineSide = NO_COLOR;
        game.ponder = false;
        game.analysis = false;
      },
      false);
  // The board locks input, drops its selection and arrows, and stops the clocks.
  view_->inputLocked = true;
  view_->selectedSquare = view_->originSquare = SQ_NONE;
  view_->arrows = NO_ARROWS;
  view_->clocksRunning = false;
  view_->ShowHeader();
  view_->RedrawBoard();
  commands_.Refresh();
}

void CMainFrame::OnResign() {
  if (RefuseInConnMode()) return;
  if (!AskAppYesNo(this, FrameText(u"really_giveup"))) return;
  const Color engineSide = EngineSide();
  CGameChess& game = doc_.Game();
  // The human is the side opposite the engine; with no engine side, the side to move resigns. For
  // example, engine Black gives human Red and RESULT_BLACK_WINS.
  const Color human = engineSide == NO_COLOR ? game.Current()->position.SideToMove() : Color(engineSide ^ 1);
  game.header.result = human == RED ? RESULT_BLACK_WINS : RESULT_RED_WINS;
  // The engine's answer to a search still running must not reach the finished game.
  SignalEngineStop();
  if (mode_ == FrameMode::Arena)
    OnArenaGameOver(1);
  else
    OnGameOver();
}

void CMainFrame::OnThinkSide(Color side) {
  if (RefuseInConnMode()) return;
  bool started = false;
  {
    std::unique_lock lock(app_.AiParam().lock);
    AiGameState& game = app_.AiParam().game;
    // During analysis the side toggle does nothing.
    if (game.analysis) return;
    // The toggle sets the given side when the engine plays no side, and otherwise clears it. For
    // example, with the engine on Black, asking for Red turns the engine off rather than switching
    // it to Red.
    game.engineSide = game.engineSide == NO_COLOR ? side : NO_COLOR;
    started = game.engineSide == side;
  }
  // A search starts only when the engine has just taken a side and that side is to move.
  if (started && doc_.Game().Current()->position.SideToMove() == side)
    RequestEngineMove(MOVE_NONE);
  else if (!started)
    WakeEngine();  // a search for the side the engine no longer plays ends unanswered
}

void CMainFrame::OnDrawByRule() {
  doc_.Game().header.result = RESULT_DRAW;
  SignalEngineStop();
  if (mode_ == FrameMode::Arena)
    OnArenaGameOver(2);
  else
    OnGameOver();
}

void CMainFrame::OnTogglePonder() {
  // The change takes effect at the engine's next wake.
  UpdateEngineRequests([](AiGameState& game) { game.ponder = !game.ponder; }, false);
}

void CMainFrame::OnMoveNow() {
  const EngineState state = app_.ReadEngineState();
  const bool analysing = IsEngineAnalysing();
  // Move-now applies only while the engine is thinking or analysing.
  if (state != EngineState::Thinking && !analysing) return;
  // The wait runs on a timer, so the window stays live; a second F5 meanwhile adds nothing.
  if (moveNowPending_) return;
  moveNowPending_ = true;
  Ui().SingleShot(this, MOVE_NOW_DELAY_MS, [this] {
    moveNowPending_ = false;
    UpdateEngineRequests([](AiGameState& game) { game.moveNowRequest = true; }, true);
  });
}

void CMainFrame::OnTakeBack() {
  if (RefuseInConnMode()) return;
  if (IsEngineAnalysing()) return;
  Color engineSide = NO_COLOR;
  bool analysis = false;
  {
    std::unique_lock lock(app_.AiParam().lock);
    engineSide = app_.AiParam().game.engineSide;
    analysis = app_.AiParam().game.analysis;
  }
  CGameChess& game = doc_.Game();
  const Color toMove = game.Current()->position.SideToMove();
  // The engine's side is the side to move during analysis. For example, with the engine on Black
  // and Red to move, n is 2, so Black's reply and Red's move both go and Red is to move again.
  const int w = analysis ? int(toMove) : engineSide;
  const unsigned n = (w == NO_COLOR || w == toMove) ? 1 : 2;
  // The take-back and stop are sent before the game changes, so no search result from the old
  // position is accepted.
  UpdateEngineRequests(
      [](AiGameState& request) {
        request.takeBackRequest = true;
        request.stopRequest = true;
      },
      true);
  StoreComment();
  const int before = game.Last()->state.plyCount;
  game.GameTakeBackMoves(n);
  // taken counts the plies really removed, which can be fewer than n near the start, and the view
  // removes only that many.
  const int taken = before - game.Last()->state.plyCount;
  doc_.OnPositionShown();
  view_->RefreshBoardAfterBrowse();
  view_->RemoveLastMoves(taken);
  view_->SelectMoveLine(MoveLineOfCurrentNode());
  ShowComment();
  ShowStatusPanes();
  RefillBookList();
  ClearDetailPane();
  commands_.Refresh();
}

void CMainFrame::OnAnalyze() {
  if (RefuseInConnMode()) return;
  bool analysing = false;
  UpdateEngineRequests(
      [&analysing](AiGameState& game) {
        game.lastMove = MOVE_NONE;
        // Analysis is toggled; turning it on clears the engine side and ponder so the engine no
        // longer plays either side.
        game.analysis = !game.analysis;
        analysing = game.analysis;
        if (analysing) {
          game.engineSide = NO_COLOR;
          game.ponder = false;
        }
      },
      true);
  if (analysing)
    ClearDetailPane();
  else
    ShowEngineStoppedPane();
}

void CMainFrame::OnRotate(int mask) {
  // The mask is XORed in, so applying the same mask twice restores the board. For example, 0 ^ 3
  // gives 3.
  view_->orientation ^= mask;
  view_->RedrawBoard();
}
