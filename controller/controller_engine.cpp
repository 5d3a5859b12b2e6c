// The engine's messages and what they show, the engine's options and the choice of engine.
#include <chrono>
#include <mutex>

#include "game_controller.h"
#include "lang_mng.h"
#include "notation.h"
#include "program_paths.h"
#include "program_texts.h"
#include "result_codes.h"
#include "setup_manager.h"
#include "text_encoding.h"
#include "ucci_commands.h"
#include "ucci_engine.h"

void CGameController::OnEngineMessage(const ThreadMessage& message) {
  const Step step(*this);
  switch (message.id) {
    case WM_ENGINE_UCCIOK:
      OnEngineUcciOk(message.text);
      break;
    case WM_ENGINE_BESTMOVE:
      OnEngineMove(static_cast<Move>(message.wParam));
      break;
    case WM_ENGINE_INFO:
      OnEngineInfo(message.text);
      break;
    case WM_ENGINE_IDLE:
      OnEngineStoppedRefresh();
      break;
    case WM_ENGINE_EXITED:
      OnEngineExited();
      break;
    default:
      break;
  }
}

void CGameController::OnEngineUcciOk(const std::string& chunk) {
  if (chunk.empty()) return;
  output_.ShowIdentification(ToCString(chunk));
  Changed({.detail = true});
}

bool CGameController::EngineWorksForGame() const {
  if (gameOver_ || !IsEngineBusy()) return false;
  std::shared_lock lock(ai_.lock);
  return ai_.game.engineSide != NO_COLOR || ai_.game.analysis;
}

void CGameController::OnEngineInfo(std::string chunk) {
  if (chunk.empty()) return;
  std::vector<EngineInfoLine> records;
  // Search lines are no replies, not even those that carry no evaluation.
  if (ParseInfoLines(chunk, records) == 0 && showReplies_) {
    const std::u16string reply = ToCString(chunk);
    output_.AddReply(reply);
    if (host_) host_->ShowEngineReply(reply);
    Changed({.detail = true});
  }
  if (!records.empty()) {
    const EngineInfoLine& newest = records.back();
    const bool mate = newest.score == MATE_SCORE || newest.score == -MATE_SCORE;
    // Shallow results never reach the chart; mates always do.
    if ((newest.depth > 10 || mate) && host_)
      host_->AddScorePoint(Game().Current()->state.plyCount, RedViewScore(newest.score, GetScoreSide()));
    const CPosition& pos = Game().Current()->position;
    const auto thinkStart = ai_.engine ? ai_.engine->GetThinkStartTime() : std::chrono::steady_clock::now();
    const EngineOutputContext context{
        .position = pos,
        .pondering = ReadEngineState() == EngineState::Pondering && !AnalysisOn(),
        .guess = GetExpectedReplyText(),
        .scoreSide = GetScoreSide(),
        .chinese = ShowsChineseMoves(),
        .seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - thinkStart).count()};
    if (output_.AddRecords(records, context) > 0) {
      // Late output of a search that no longer works for the game draws no arrows.
      if (EngineWorksForGame()) arrows_ = ParseArrowMoves(output_.NewestLine(), pos, arrows_);
      Changed({.board = true, .detail = true});
    }
  }
  const int speed = ParseSearchSpeed(chunk);
  const std::string currentMove = ParseCurrMove(chunk);
  engineStatus_ = FormatEngineProgress(EngineWorksForGame(), ReadEngineState() == EngineState::Pondering,
                                       Game().Current()->position, GetExpectedReplyText(), currentMove, speed);
}

void CGameController::OnEngineExited() {
  engineStatus_ = EngineStateText(false);
  if (exitReported_) return;
  exitReported_ = true;
  ShowMessage(u"Mainframe", u"engine_exited");
}

void CGameController::ReportIllegalEngineMove() { ShowMessage(u"Mainframe", u"engine_bad_move"); }

Color CGameController::GetScoreSide() const {
  std::shared_lock lock(ai_.lock);
  // Analysing, the engine speaks for the side to move; else for the side it plays, if any.
  if (ai_.game.analysis) return Game().Current()->position.SideToMove();
  return ai_.game.engineSide;
}

std::string CGameController::GetExpectedReplyText() const {
  std::shared_lock lock(ai_.lock);
  return ai_.expectedReply == MOVE_NONE ? std::string() : MoveToIccs(ai_.expectedReply);
}

void CGameController::SendEngineOptions() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  QueueEngineLines({BuildSetOptionCommand(SETOPTION_THREADS, setup->engine.threads),
                    BuildSetOptionCommand(SETOPTION_HASH, setup->engine.hashsize)});
}

int CGameController::StartEngineByName(const std::string& name) {
  if (!ai_.engine) return RC_MISSING_OBJECT;
  const int result = StartUcciEngine(*ai_.engine, (GetEngineDir() / name).string());
  // A new engine may die again and is reported again.
  if (result == 0) exitReported_ = false;
  return result;
}

EngineSwitch CGameController::SwitchEngine(const std::string& name) {
  const Step step(*this);
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup || !ai_.engine) return EngineSwitch::Refused;
  if (RefuseWhileThinking()) return EngineSwitch::Refused;
  // Choosing the engine that runs does nothing; choosing it again after it died restarts it.
  if (name.empty() || (name == setup->engine.name && ai_.engine->IsRunning())) return EngineSwitch::Unchanged;
  const int result = StartEngineByName(name);
  engineStatus_ = EngineStateText(EngineWorksForGame());
  if (result == RC_ENGINE_ALREADY_RUNNING) return EngineSwitch::Unchanged;
  if (result != 0) {
    ShowMessage(u"Mainframe", u"switchai_fail");
    return EngineSwitch::Refused;
  }
  setup->SetEngineName(name);
  SendEngineOptions();
  return EngineSwitch::Started;
}

void CGameController::PlayEngineSide(Color side, std::optional<bool> ponder) {
  UpdateEngineRequests(
      [side, ponder](AiGameState& game) {
        game.engineSide = side;
        game.analysis = false;
        if (ponder) game.ponder = *ponder;
      },
      false);
}

void CGameController::StopEngine() {
  const Step step(*this);
  UpdateEngineRequests(
      [](AiGameState& game) {
        game.engineSide = NO_COLOR;
        game.stopRequest = true;
      },
      true);
  engineStatus_ = EngineStateText(false);
  ClearArrows();
}

void CGameController::SetThreads(int threads) {
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup || threads <= 0) return;
  setup->engine.threads = threads;
  SendEngineOptions();
}
