// What the engine session hears from the engine, as the game and the window take it.
#include "game_controller.h"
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
  // An analysis guesses no reply: only a ponder of the game shows its guess.
  const bool pondering = engine_.State() == EngineState::Pondering && !engine_.AnalysisOn();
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
  const int speed = ParseSearchSpeed(chunk);
  const std::string currentMove = ParseCurrMove(chunk);
  engineStatus_ = FormatEngineProgress(EngineWorksForGame(), pondering, pos,
                                       engine_.ExpectedReplyText(), currentMove, speed);
}

void CGameController::OnEngineMove(Move move) { PlayMove(move, MoveSource::Engine); }

void CGameController::OnEngineExited(bool firstTime) {
  const Step step(*this);
  engineStatus_ = EngineStateText(false);
  if (firstTime) ShowMessage(u"Mainframe", u"engine_exited");
}

void CGameController::ReportIllegalEngineMove() { ShowMessage(u"Mainframe", u"engine_bad_move"); }
