// What the engine session hears from the engine, as the game and the window take it.
#include "game_controller.h"
#include "game_texts.h"
#include "lang_mng.h"
#include "program_texts.h"
#include "text_encoding.h"
#include "ucci_replies.h"

void CGameController::OnEngineIdentified(const std::string& chunk) {
  if (chunk.empty()) return;
  const Step step(*this);
  output_.ShowIdentification(ToCString(chunk));
  Changed({.detailReplaced = true});
}

bool CGameController::EngineWorksForGame() const {
  if (gameOver_ || !engine_.IsBusy()) return false;
  return engine_.Side() != NO_COLOR || engine_.AnalysisOn();
}

void CGameController::OnEngineOutput(const std::string& message) {
  if (message.empty()) return;
  const Step step(*this);
  std::string chunk = message;
  std::vector<EngineInfoLine> records;
  // Search lines are no replies, not even those that carry no evaluation.
  if (ParseInfoLines(chunk, records) == 0 && engine_.ShowsReplies()) {
    const std::u16string reply = ToCString(chunk);
    output_.AddReply(reply);
    if (host_) host_->ShowEngineReply(reply);
    Changed({.detailAdded = 1});
  }
  const CPosition& pos = Game().Current()->position;
  const Color scoreSide = engine_.ScoreSide(pos.SideToMove());
  const bool searchesAfterAReply = engine_.State() == EngineState::Pondering;
  // An analysis guesses no reply: only a ponder of the game shows its guess in the details.
  const bool pondering = searchesAfterAReply && !engine_.AnalysisOn();
  if (!records.empty()) {
    const EngineInfoLine& newest = records.back();
    const bool mate = newest.score == MATE_SCORE || newest.score == -MATE_SCORE;
    // Shallow results never reach the chart; mates always do.
    if ((newest.depth > 10 || mate) && host_)
      host_->AddScorePoint(Game().Current()->state.plyCount, RedViewScore(newest.score, scoreSide));
    const EngineOutputContext context{.position = pos,
                                      .pondering = pondering,
                                      .guess = engine_.ExpectedReplyText(),
                                      .scoreSide = scoreSide,
                                      .chinese = ShowsChineseMoves(),
                                      .seconds = engine_.SearchSeconds()};
    if (const int added = output_.AddRecords(records, context); added > 0) {
      // Late output of a search that no longer works for the game draws no arrows.
      if (EngineWorksForGame()) arrows_ = ParseArrowMoves(output_.NewestLine(), pos, arrows_);
      Changed({.board = true, .detailAdded = added});
    }
  }
  if (engine_.IsBusy())
    engineProgress_ = FormatEngineProgress(searchesAfterAReply, pos, engine_.ExpectedReplyText(), ParseCurrMove(chunk),
                                           ParseSearchSpeed(chunk));
}

std::u16string CGameController::EngineStatus() const {
  // The pane follows the engine: the working text lasts as long as a search runs.
  if (!engine_.IsBusy()) return EngineStateText(false);
  return engineProgress_.empty() ? EngineStateText(true) : engineProgress_;
}

void CGameController::OnEngineStateChanged() {
  const Step step(*this);
  // What the last search said of itself says nothing of the next one.
  engineProgress_.clear();
}

void CGameController::OnEngineSwitchEnded() {
  // The window shows the engine that runs; the step's refresh does it.
  const Step step(*this);
}

void CGameController::OnEngineMove(Move move, const std::string& answered) {
  const Step step(*this);
  // An answer that crossed a change of the game on its way belongs to a position no longer
  // shown; the change has woken the engine for the game as it is.
  if (answered == GameGetUcciPosition(Game())) PlayMove(move, MoveSource::Engine);
}

void CGameController::OnEngineExited(bool firstTime) {
  const Step step(*this);
  if (firstTime) ShowMessage(u"Mainframe", u"engine_exited");
}

void CGameController::ReportIllegalEngineMove() { ShowMessage(u"Mainframe", u"engine_bad_move"); }
