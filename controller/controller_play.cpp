// Play flow: the board's clicks, user, engine and book moves, the end of a game and the
// engine-control commands.
#include <mutex>

#include "arena_mode.h"
#include "connection_mode.h"
#include "game_controller.h"
#include "game_texts.h"
#include "lang_mng.h"
#include "program_paths.h"
#include "setup_manager.h"
#include "text_encoding.h"

namespace {

// A draw is declared after this many plies without a capture.
constexpr int DRAW_RULE_PLIES = 120;
// F5 waits this long before it asks the engine to move now.
constexpr int MOVE_NOW_DELAY_MS = 1000;

bool IsPieceOf(Piece p, Color side) { return p != EMPTY && TypeOf(p) != NO_PIECE_TYPE && ColorOf(p) == side; }

}  // namespace

void CGameController::OnBoardClick(Square s) {
  const Step step(*this);
  CGameChess& game = Game();
  const CSetupManagerEx* setup = GetSetupManager();
  // The draw rule ends only a game that is still open.
  if (setup && setup->var.judgedraw && game.PliesSinceCapture() >= DRAW_RULE_PLIES && !gameOver_ &&
      game.header.result == RESULT_NONE) {
    OnDrawByRule();
    return;
  }
  if (gameOver_ || s == SQ_NONE) return;
  const CPosition& pos = game.Current()->position;
  const Piece p = pos.PieceOn(s);
  const Color side = pos.SideToMove();
  // The engine's own pieces stay where they are, unless it only analyses.
  const bool personMoves = PersonMayMove(side);
  if (IsPieceOf(p, side) && personMoves) {
    marks_ = {s, SQ_NONE};
    Changed({.board = true});
    return;
  }
  if (marks_.selected == SQ_NONE || !IsPieceOf(pos.PieceOn(marks_.selected), side) || IsPieceOf(p, side)) return;
  // A pick made before the engine took the side, or while it thinks, moves nothing.
  if (!personMoves) return;
  if (RefuseInConnMode()) {
    marks_.selected = SQ_NONE;
    Changed({.board = true});
    return;
  }
  OnUserMove(MakeMove(marks_.selected, s));
}

void CGameController::OnPlayMoveMessage(Move m) {
  const Step step(*this);
  if (IsEngineBusy() || RefuseInConnMode()) return;
  // The board's own checks: a finished game, the engine's turn.
  if (gameOver_ || !PersonMayMove(Game().Current()->position.SideToMove())) return;
  OnUserMove(m);
}

bool CGameController::PersonMayMove(Color side) const {
  if (IsEngineAnalysing()) return true;
  return EngineSide() != side && ReadEngineState() != EngineState::Thinking;
}

bool CGameController::AddMoveToGame(Move m) {
  CGameChess& game = Game();
  // The played line goes only for a move the game takes.
  if (!GameIsLegalMove(game, m)) return false;
  StoreComment();
  CMoveNode& from = *game.Current();
  // A move from a browsed-back position cuts the line that was played after it.
  if (&from != game.Last()) from.children.clear();
  if (!game.AddMove(from, m)) return false;
  Changed({.lineFrom = game.Current()->state.plyCount, .appendedRows = 1});
  return true;
}

bool CGameController::EndWhenNoLegalMove() {
  // The document has just listed the legal moves of the new position.
  if (!doc_.LegalMoves().empty()) return false;
  CGameChess& game = Game();
  game.header.result = game.Current()->position.SideToMove() == RED ? RESULT_BLACK_WINS : RESULT_RED_WINS;
  return true;
}

void CGameController::EndGameWithoutLegalMove() {
  if (mode_ == FrameMode::Normal) {
    OnGameOver();
    SignalEngineStop();
  } else if (mode_ == FrameMode::Arena && arena_) {
    const bool engineLost = Game().Current()->position.SideToMove() == EngineSide();
    arena_->OnArenaGameOver(engineLost ? ArenaResult::Win : ArenaResult::Loss);
  }
}

void CGameController::OnUserMove(Move m) {
  const Step step(*this);
  if (gameOver_ || !AddMoveToGame(m)) return;
  doc_.OnMoveMade();
  AfterMoveUpdate(m);
  if (EndWhenNoLegalMove())
    EndGameWithoutLegalMove();
  else
    RequestEngineMove(m);
}

void CGameController::OnEngineMove(Move m) {
  const Step step(*this);
  // A finished game takes no engine move.
  if (gameOver_) return;
  if (!AddMoveToGame(m)) {
    // The engine has answered and waits: the pane says so.
    engineStatus_ = EngineStateText(EngineWorksForGame());
    ReportIllegalEngineMove();
    return;
  }
  if (mode_ == FrameMode::Connection && connection_) connection_->SendConnMove(m);
  doc_.OnMoveMade();
  AfterMoveUpdate(m);
  if (EndWhenNoLegalMove())
    EndGameWithoutLegalMove();
  else
    WakeEngine();
}

void CGameController::PlayBookMove(Move m) {
  const Step step(*this);
  if (gameOver_ || !AddMoveToGame(m)) return;
  if (mode_ == FrameMode::Connection && connection_) connection_->SendConnMove(m);
  doc_.OnMoveMade();
  AfterMoveUpdate(m);
  if (EndWhenNoLegalMove()) EndGameWithoutLegalMove();
}

void CGameController::RequestEngineMove(Move last) {
  const Step step(*this);
  const CSetupManagerEx* setup = GetSetupManager();
  bool analysis = false;
  Color engineSide = NO_COLOR;
  {
    std::shared_lock lock(ai_.lock);
    analysis = ai_.game.analysis;
    engineSide = ai_.game.engineSide;
  }
  const Color toMove = Game().Current()->position.SideToMove();
  // After `leave` engine moves in a row without a book move, the book is asked no more.
  if (engineSide == toMove && !analysis && setup && setup->openbook.use &&
      doc_.BookLeaveCounter() < setup->openbook.leave) {
    if (const Move book = doc_.GetBookMove(); book != MOVE_NONE) {
      doc_.CountBookHit();
      PlayBookMove(book);
      return;
    }
    doc_.CountBookMiss();
  }
  UpdateEngineRequests([last](AiGameState& game) { game.lastMove = last; }, true);
}

void CGameController::AfterMoveUpdate(Move m) {
  const CMoveNode& node = *Game().Current();
  marks_ = {ToSquare(m), FromSquare(m)};
  if (node.state.plyCount <= 1) clocks_.started = true;
  PlayMoveSound();
  if (const std::string chinese = node.GetMoveTextChinese(); !chinese.empty())
    title_ = WindowTitle::Named(ToCString(chinese));
  ClearEngineText();
  engineStatus_ = EngineStateText(EngineWorksForGame());
  Changed({.board = true, .node = true, .opening = OpeningUpdate::AfterMove});
}

void CGameController::PlayMoveSound() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup || !host_) return;
  const CMoveNode& node = *Game().Current();
  const char* file = nullptr;
  if (setup->var.soundchk && node.state.checkers)
    file = "check.wav";
  else if (setup->var.soundcap && node.state.capturedType != 0)
    file = "cap.wav";
  else if (setup->var.soundmv)
    file = "mov.wav";
  if (file) host_->PlaySound(GetSoundDir() / file);
}

void CGameController::ClearEngineText() {
  output_.Clear();
  Changed({.detail = true});
}

void CGameController::OnGameOver() {
  const Step step(*this);
  gameOver_ = true;
  UpdateEngineRequests(
      [](AiGameState& game) {
        game.engineSide = NO_COLOR;
        game.ponder = false;
        game.analysis = false;
      },
      false);
  marks_ = {};
  ClearArrows();
  engineStatus_ = EngineStateText(false);
  Changed({.header = true});
}

void CGameController::OnResign() {
  const Step step(*this);
  if (RefuseInConnMode()) return;
  if (!host_ || !host_->AskYesNo(GetLangText(u"Mainframe", u"really_giveup"))) return;
  const Color engineSide = EngineSide();
  CGameChess& game = Game();
  const Color human = engineSide == NO_COLOR ? game.Current()->position.SideToMove() : ~engineSide;
  game.header.result = human == RED ? RESULT_BLACK_WINS : RESULT_RED_WINS;
  // The engine's answer to a search still running must not reach the finished game.
  SignalEngineStop();
  if (mode_ == FrameMode::Arena && arena_)
    arena_->OnArenaGameOver(ArenaResult::Loss);
  else
    OnGameOver();
}

void CGameController::OnDrawByRule() {
  const Step step(*this);
  Game().header.result = RESULT_DRAW;
  SignalEngineStop();
  if (mode_ == FrameMode::Arena && arena_)
    arena_->OnArenaGameOver(ArenaResult::Draw);
  else
    OnGameOver();
}

void CGameController::OnThinkSide(Color side) {
  const Step step(*this);
  if (RefuseInConnMode()) return;
  bool started = false;
  {
    std::unique_lock lock(ai_.lock);
    AiGameState& game = ai_.game;
    if (game.analysis) return;
    game.engineSide = game.engineSide == NO_COLOR ? side : NO_COLOR;
    started = game.engineSide == side;
  }
  // The person's pick of a piece the engine now plays is dropped.
  const CPosition& pos = Game().Current()->position;
  if (started && pos.SideToMove() == side && marks_.selected != SQ_NONE &&
      IsPieceOf(pos.PieceOn(marks_.selected), side)) {
    marks_.selected = SQ_NONE;
    Changed({.board = true});
  }
  if (started && Game().Current()->position.SideToMove() == side)
    RequestEngineMove(MOVE_NONE);
  else if (!started) {
    WakeEngine();  // a search for the side the engine no longer plays ends unanswered
    ClearArrows();
  }
}

void CGameController::OnTogglePonder() {
  const Step step(*this);
  UpdateEngineRequests([](AiGameState& game) { game.ponder = !game.ponder; }, false);
}

void CGameController::OnMoveNow() {
  const Step step(*this);
  if (ReadEngineState() != EngineState::Thinking && !IsEngineAnalysing()) return;
  // The wait runs on a timer, so the window stays live; a second F5 meanwhile adds nothing.
  if (moveNowPending_ || !host_) return;
  moveNowPending_ = true;
  RunLater(MOVE_NOW_DELAY_MS, [this] {
    moveNowPending_ = false;
    UpdateEngineRequests([](AiGameState& game) { game.moveNowRequest = true; }, true);
  });
}

void CGameController::OnTakeBack() {
  const Step step(*this);
  if (RefuseInConnMode() || IsEngineAnalysing()) return;
  Color engineSide = NO_COLOR;
  bool analysis = false;
  {
    std::shared_lock lock(ai_.lock);
    engineSide = ai_.game.engineSide;
    analysis = ai_.game.analysis;
  }
  CGameChess& game = Game();
  const Color toMove = game.Current()->position.SideToMove();
  const Color w = analysis ? toMove : engineSide;
  const unsigned n = (w == NO_COLOR || w == toMove) ? 1 : 2;
  UpdateEngineRequests(
      [](AiGameState& request) {
        request.takeBackRequest = true;
        request.stopRequest = true;
      },
      true);
  StoreComment();
  const bool atEnd = game.Current() == game.Last();
  const int before = game.Last()->state.plyCount;
  game.GameTakeBackMoves(n);
  if (game.Last()->state.plyCount < before && gameOver_) {
    // The moves that ended the game are gone: so is its result, and play goes on.
    gameOver_ = false;
    game.header.result = RESULT_NONE;
    Changed({.header = true});
  }
  doc_.OnPositionShown();
  ShowNodeMarks();
  ClearEngineText();
  engineStatus_ = EngineStateText(EngineWorksForGame());
  const int keep = atEnd ? game.Last()->state.plyCount : game.Current()->state.plyCount;
  Changed({.board = true, .node = true, .lineFrom = keep + 1});
}

void CGameController::OnAnalyze() {
  const Step step(*this);
  if (RefuseInConnMode()) return;
  bool analysing = false;
  UpdateEngineRequests(
      [&analysing](AiGameState& game) {
        game.lastMove = MOVE_NONE;
        game.analysis = !game.analysis;
        analysing = game.analysis;
        if (analysing) {
          game.engineSide = NO_COLOR;
          game.ponder = false;
        }
      },
      true);
  if (analysing) {
    ClearEngineText();
  } else {
    engineStatus_ = EngineStateText(false);
    ClearArrows();
  }
}

void CGameController::OnRotate(BoardOrientation by) {
  const Step step(*this);
  orientation_ = Flipped(orientation_, by);
  Changed({.board = true});
}

void CGameController::ShowNodeMarks() {
  const CMoveNode& node = *Game().Current();
  marks_ = node.parent ? BoardMarks{ToSquare(node.move), FromSquare(node.move)} : BoardMarks{};
}
