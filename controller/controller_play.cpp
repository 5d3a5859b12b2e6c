// Play: the board's clicks, moves from every source, the end of a game and the engine-control
// commands.
#include "arena_mode.h"
#include "connection_mode.h"
#include "file_list.h"
#include "game_controller.h"
#include "game_texts.h"
#include "lang_mng.h"
#include "program_paths.h"
#include "text_encoding.h"

namespace {

// A draw is declared after this many plies without a capture.
constexpr int DRAW_RULE_PLIES = 120;

bool IsPieceOf(Piece p, Color side) { return p != EMPTY && TypeOf(p) != NO_PIECE_TYPE && ColorOf(p) == side; }

}  // namespace

void CGameController::OnBoardClick(Square s) {
  const Step step(*this);
  const CGameChess& game = Game();
  const CSetupManagerEx* setup = GetSetupManager();
  // The draw rule ends only a game that is still open.
  if (setup && setup->var.judgedraw && game.PliesSinceCapture() >= DRAW_RULE_PLIES && !gameOver_ &&
      game.header.result == RESULT_NONE) {
    OnDrawByRule();
    return;
  }
  if (gameOver_ || s == SQ_NONE) return;
  const CPosition& pos = game.Current()->position;
  const Color side = pos.SideToMove();
  if (IsPieceOf(pos.PieceOn(s), side)) {
    // The engine's own pieces stay where they are, unless it only analyses.
    if (PersonMayMove(side)) {
      marks_ = {s, SQ_NONE};
      Changed({.board = true});
    }
    return;
  }
  if (marks_.selected == SQ_NONE || !IsPieceOf(pos.PieceOn(marks_.selected), side)) return;
  PlayMove(MakeMove(marks_.selected, s), MoveSource::Person);
}

void CGameController::OnBoardDoubleClick(Square s, bool onBoard) {
  const Step step(*this);
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  if (onBoard) {
    // Only an empty square changes the pieces.
    if (s == SQ_NONE || Game().Current()->position.PieceOn(s) != EMPTY) return;
    const std::string next = NextFileByExtension(GetPieceImgDir(), ".bmp", setup->ui.piece);
    setup->ui.piece = next.empty() ? "default.bmp" : next;
  } else {
    std::string next;
    for (const char* extension : {".bmp", ".jpg", ".png"}) {
      next = NextFileByExtension(GetViewImgDir(), extension, setup->ui.viewbk);
      if (!next.empty()) break;
    }
    if (next.empty()) next = "default.png";
    if (next == setup->ui.viewbk) return;
    setup->ui.viewbk = next;
  }
  Changed({.look = true});
}

void CGameController::OnPlayMoveMessage(Move m) {
  const Step step(*this);
  PlayMove(m, MoveSource::Person);
}

bool CGameController::PersonMayMove(Color side) const {
  if (engine_.IsAnalysing()) return true;
  return engine_.Side() != side && engine_.State() != EngineState::Thinking;
}

void CGameController::DropPick() {
  const CPosition& pos = Game().Current()->position;
  if (marks_.selected == SQ_NONE || !IsPieceOf(pos.PieceOn(marks_.selected), pos.SideToMove())) return;
  marks_.selected = SQ_NONE;
  Changed({.board = true});
}

bool CGameController::MayPlay(MoveSource source) {
  const Color side = Game().Current()->position.SideToMove();
  switch (source) {
    case MoveSource::Person:
      // A pick made before the engine took the side, or while it thinks, moves nothing.
      if (!PersonMayMove(side)) return false;
      if (!RefuseInConnMode()) return true;
      marks_.selected = SQ_NONE;
      Changed({.board = true});
      return false;
    case MoveSource::Connector:
      // Only the peer's own move, on its turn.
      return engine_.Side() != side;
    case MoveSource::Engine:
      // Its own side's move, or the move of an analysis that F5 asked for; a search for a side
      // it gave up while the answer was on its way plays nothing.
      return engine_.AnalysisOn() || engine_.Side() == side;
    case MoveSource::Book:
      break;
  }
  return true;
}

bool CGameController::AddMoveToGame(Move m) {
  CGameChess& game = doc_.Game();
  // The played line goes only for a move the game takes.
  if (!GameIsLegalMove(game, m)) return false;
  StoreComment();
  CMoveNode& from = *game.Current();
  // A move from a browsed-back position cuts the line that was played after it.
  if (&from != game.Last()) from.children.clear();
  if (!game.AddMove(from, m)) return false;
  ForgetResult();
  Changed({.lineFrom = game.Current()->state.plyCount, .appendedRows = 1});
  return true;
}

void CGameController::ForgetResult() {
  // A result belongs to the moves it ended: once the main line ends elsewhere it is unknown
  // again, and play goes on.
  gameOver_ = false;
  CGameHeader& header = doc_.Game().header;
  if (header.result == RESULT_NONE) return;
  header.result = RESULT_NONE;
  Changed({.header = true});
}

bool CGameController::EndWhenNoLegalMove() {
  // The document has just listed the legal moves of the new position.
  if (!doc_.LegalMoves().empty()) return false;
  CGameChess& game = doc_.Game();
  game.header.result = game.Current()->position.SideToMove() == RED ? RESULT_BLACK_WINS : RESULT_RED_WINS;
  return true;
}

void CGameController::EndGameWithoutLegalMove() {
  if (mode_ == FrameMode::Normal) {
    OnGameOver();
    engine_.Stop();
  } else if (mode_ == FrameMode::Arena && arena_) {
    const bool engineLost = Game().Current()->position.SideToMove() == engine_.Side();
    arena_->OnArenaGameOver(engineLost ? ArenaResult::Win : ArenaResult::Loss);
  }
}

void CGameController::PlayMove(Move m, MoveSource source) {
  const Step step(*this);
  // A finished game takes no move, and a side takes none on another's turn.
  if (gameOver_ || !MayPlay(source)) return;
  const bool forEngine = source == MoveSource::Engine || source == MoveSource::Book;
  if (!AddMoveToGame(m)) {
    if (source == MoveSource::Engine) ReportIllegalEngineMove();
    return;
  }
  if (forEngine && mode_ == FrameMode::Connection && connection_) connection_->SendConnMove(m);
  doc_.OnMoveMade();
  AfterMoveUpdate(m);
  if (EndWhenNoLegalMove())
    EndGameWithoutLegalMove();
  else if (!forEngine)
    RequestEngineMove(m);
  else
    engine_.Wake();  // the engine ponders on from the move made for it, the book's too
}

void CGameController::RequestEngineMove(Move last) {
  const Step step(*this);
  const CSetupManagerEx* setup = GetSetupManager();
  const Color toMove = Game().Current()->position.SideToMove();
  // After `leave` engine moves in a row without a book move, the book is asked no more.
  if (engine_.Side() == toMove && !engine_.AnalysisOn() && setup && setup->openbook.use &&
      doc_.BookLeaveCounter() < setup->openbook.leave) {
    if (const Move book = doc_.GetBookMove(); book != MOVE_NONE) {
      doc_.CountBookHit();
      PlayMove(book, MoveSource::Book);
      return;
    }
    doc_.CountBookMiss();
  }
  engine_.Go(last);
}

void CGameController::AfterMoveUpdate(Move m) {
  const CMoveNode& node = *Game().Current();
  marks_ = {ToSquare(m), FromSquare(m)};
  if (node.state.plyCount <= 1) clocks_.started = true;
  PlayMoveSound();
  ShowNodeTitle();
  ClearEngineText();
  ClassifyOpening(false);
  Changed({.board = true, .node = true});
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

void CGameController::ClassifyOpening(bool force) {
  const CGameChess& game = Game();
  if (!force && game.Current()->state.plyCount > 40) return;
  const std::string moves = GameGetMainLineForEcco(game);
  const CEccoWrap& classifier = doc_.Classifier();
  if (moves.empty() || !classifier.IsLoaded()) return;
  int index = 0;
  std::string opening;
  std::string variation;
  if (classifier.Classify(moves, index, opening, variation) < 0 || opening.empty()) return;
  opening_.opening = std::move(opening);
  // A line without a variation of its own leaves the one shown.
  if (!variation.empty()) opening_.variation = std::move(variation);
  Changed({.opening = true});
}

void CGameController::ClearEngineText() {
  output_.Clear();
  engineProgress_.clear();
  Changed({.detailReplaced = true});
}

void CGameController::OnGameOver() {
  const Step step(*this);
  gameOver_ = true;
  engine_.EndGame();
  marks_ = {};
  ClearArrows();
  Changed({.header = true});
}

void CGameController::EndGame(GameResult result) {
  const Step step(*this);
  doc_.Game().header.result = result;
  OnGameOver();
  // Nothing is left to think about for this game.
  StopEngine();
}

void CGameController::OnResign() {
  const Step step(*this);
  if (RefuseInConnMode()) return;
  if (!host_ || !host_->AskYesNo(GetLangText(u"Mainframe", u"really_giveup"))) return;
  const Color engineSide = engine_.Side();
  CGameChess& game = doc_.Game();
  const Color human = engineSide == NO_COLOR ? game.Current()->position.SideToMove() : ~engineSide;
  game.header.result = human == RED ? RESULT_BLACK_WINS : RESULT_RED_WINS;
  // The engine's answer to a search still running must not reach the finished game.
  engine_.Stop();
  if (mode_ == FrameMode::Arena && arena_)
    arena_->OnArenaGameOver(ArenaResult::Loss);
  else
    OnGameOver();
}

void CGameController::OnDrawByRule() {
  const Step step(*this);
  doc_.Game().header.result = RESULT_DRAW;
  engine_.Stop();
  if (mode_ == FrameMode::Arena && arena_)
    arena_->OnArenaGameOver(ArenaResult::Draw);
  else
    OnGameOver();
}

void CGameController::OnThinkSide(Color side) {
  const Step step(*this);
  if (RefuseInConnMode()) return;
  const std::optional<bool> started = engine_.ToggleSide(side);
  if (!started) return;
  const CPosition& pos = Game().Current()->position;
  if (*started && pos.SideToMove() == side) {
    // The person's pick of a piece the engine now plays is dropped.
    DropPick();
    RequestEngineMove(MOVE_NONE);
  } else if (!*started) {
    engine_.Wake();  // a search for the side the engine no longer plays ends unanswered
    ClearArrows();
  }
}

void CGameController::OnTogglePonder() {
  const Step step(*this);
  engine_.TogglePonder();
}

void CGameController::OnMoveNow() {
  const Step step(*this);
  engine_.MoveNow();
}

void CGameController::OnTakeBack() {
  const Step step(*this);
  if (RefuseInConnMode() || engine_.IsAnalysing()) return;
  CGameChess& game = doc_.Game();
  const Color toMove = game.Current()->position.SideToMove();
  const Color w = engine_.AnalysisOn() ? toMove : engine_.Side();
  const unsigned n = (w == NO_COLOR || w == toMove) ? 1 : 2;
  StoreComment();
  const bool atEnd = game.Current() == game.Last();
  const int before = game.Last()->state.plyCount;
  game.GameTakeBackMoves(n);
  // The wake hands the engine thread the game without the moves taken back: a search of the
  // old position stops, and the engine takes up the game as it now stands.
  engine_.Wake();
  if (game.Last()->state.plyCount < before) ForgetResult();
  doc_.OnPositionShown();
  ShowNodeMarks();
  ShowNodeTitle();
  opening_ = {};
  ClassifyOpening(true);
  ClearEngineText();
  const int keep = atEnd ? game.Last()->state.plyCount : game.Current()->state.plyCount;
  Changed({.board = true, .node = true, .opening = true, .lineFrom = keep + 1});
}

void CGameController::OnAnalyze() {
  const Step step(*this);
  if (RefuseInConnMode()) return;
  if (engine_.ToggleAnalysis()) {
    ClearEngineText();
  } else {
    ClearArrows();
  }
}

void CGameController::OnRotate(BoardOrientation by) {
  const Step step(*this);
  orientation_ = Flipped(orientation_, by);
  Changed({.board = true});
}

void CGameController::PlayEngineSide(Color side, std::optional<bool> ponder) {
  const Step step(*this);
  engine_.PlaySide(side, ponder);
}

void CGameController::StopEngine() {
  const Step step(*this);
  engine_.StopPlaying();
  ClearArrows();
}

EngineSwitch CGameController::SwitchEngine(const std::string& name) {
  const Step step(*this);
  return engine_.Switch(name);
}

void CGameController::ShowNodeTitle() {
  const std::string chinese = Game().Current()->GetMoveTextChinese();
  title_ = chinese.empty() ? gameTitle_ : WindowTitle::Named(ToCString(chinese));
}

void CGameController::ShowNodeMarks() {
  const CMoveNode& node = *Game().Current();
  marks_ = node.parent ? BoardMarks{ToSquare(node.move), FromSquare(node.move)} : BoardMarks{};
}
