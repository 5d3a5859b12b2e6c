// What the engine writes: the detail text, the ring of variations, the arrows, the score
// chart's points and the engine pane of the status bar.
#include <QComboBox>

#include <cstdio>
#include <mutex>

#include "chinese_notation.h"
#include "lang_text.h"
#include "main_frame.h"
#include "notation.h"
#include "program_texts.h"
#include "setup_manager.h"
#include "split_text.h"
#include "ucci_engine.h"
#include "ucci_replies.h"
#include "ui_seams.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"

namespace {

QString FrameText(const char16_t* key) { return LangText(u"Mainframe", key); }

// The chunk of the message being handled; the engine thread waits meanwhile.
std::string ReadChunk(const AiThreadParam& param) {
  // strnlen caps the length at the buffer size, so a buffer with no terminating zero still yields
  // at most buffer.size() characters.
  const auto& buffer = param.outputBuffer;
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

}  // namespace

void CMainFrame::OnEngineUcciOk() {
  const std::string chunk = ReadChunk(app_.AiParam());
  // The ucciok chunk is GBK text and is shown as it is in the thinking pane.
  if (!chunk.empty()) detailPane_->SetThinkingText(GbkToQString(chunk));
}

void CMainFrame::OnEngineInfo() {
  std::string chunk = ReadChunk(app_.AiParam());
  if (chunk.empty()) return;
  // One info chunk feeds the score chart, the detail text and the arrows, then the status pane
  // with the current move and speed.
  ParseEngineInfo(chunk);
  const int speed = ParseSearchSpeed(chunk);
  ShowEngineProgressPane(ParseCurrMove(chunk), speed);
}

void CMainFrame::OnEngineExited() {
  ShowEngineStatePane();
  // The state pane updates on every exit, but the message box appears only while exitReported_ is
  // still unset.
  if (exitReported_) return;
  exitReported_ = true;
  ShowAppMessage(this, FrameText(u"engine_exited"));
}

void CMainFrame::ReportIllegalEngineMove() {
  ShowAppMessage(this, FrameText(u"engine_bad_move"));
}

void CMainFrame::ParseEngineInfo(const std::string& chunk) {
  std::vector<EngineInfoLine> records;
  ParseInfoLines(chunk, records);
  // A chunk with no info lines changes nothing.
  if (records.empty()) return;
  FeedScoreChart(records);
  const QString text = FormatThinkDetail(records);
  if (!text.isEmpty()) detailPane_->SetThinkingText(text);
  const CSetupManagerEx* setup = GetSetupManager();
  if (setup && setup->ui.showarrow) view_->RedrawBoard();
}

Color CMainFrame::GetScoreSide() const {
  std::shared_lock lock(app_.AiParam().lock);
  const AiGameState& game = app_.AiParam().game;
  // In analysis the score belongs to the side to move. Otherwise it belongs to the engine's side,
  // with any value other than BLACK, including NO_COLOR, taken as RED.
  if (game.analysis) return doc_.Game().Current()->position.SideToMove();
  return game.engineSide == BLACK ? BLACK : RED;
}

void CMainFrame::FeedScoreChart(const std::vector<EngineInfoLine>& records) {
  const EngineInfoLine& newest = records.back();
  const bool mate = newest.score == MATE_SCORE || newest.score == -MATE_SCORE;
  // Only the newest record counts, and it needs depth above 10 or a mate score. For example, depth
  // 10 with score 35 is skipped; depth 11 with score 35 scored for Black plots -35 at the current
  // ply.
  if (newest.depth <= 10 && !mate) return;
  const int redScore = GetScoreSide() == RED ? newest.score : -newest.score;
  emit scorePoint(doc_.Game().Current()->state.plyCount, redScore);
}

std::string CMainFrame::GetExpectedReplyText() const {
  std::shared_lock lock(app_.AiParam().lock);
  // The engine thread writes expectedReply, so it is read under the shared lock.
  return MoveToIccs(app_.AiParam().expectedReply);
}

QString CMainFrame::FormatThinkDetail(const std::vector<EngineInfoLine>& records) {
  const EngineState state = app_.ReadEngineState();
  bool analysis = false;
  {
    std::shared_lock lock(app_.AiParam().lock);
    analysis = app_.AiParam().game.analysis;
  }
  // Analysis also runs in the Pondering state, so pondering text applies only when analysis is
  // off.
  const bool pondering = state == EngineState::Pondering && !analysis;
  const std::string guess = GetExpectedReplyText();
  // A pondering line needs the four-character guessed reply in front of it; without the guess
  // nothing is shown.
  if (pondering && guess.size() != 4) return {};
  const CPosition& pos = doc_.Game().Current()->position;
  const std::string fen = pos.GetFen();
  const QString prefix = FrameText(pondering ? u"ponder" : u"front_think") + " ";
  const bool chinese = ShowsChineseMoves();
  const Color scoreSide = GetScoreSide();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - app_.Engine()->GetThinkStartTime()).count();
  char secondsText[32];
  std::snprintf(secondsText, sizeof secondsText, "%.1f", seconds);

  QString added;
  // Records are walked newest first, so the deepest line heads the added text.
  for (auto r = records.rbegin(); r != records.rend(); ++r) {
    // The pondering variation starts after the guessed reply, so the guess is prepended to make
    // the line start from the shown position.
    const std::string line = pondering ? guess + " " + r->principalVariation : r->principalVariation;
    const std::string shown = chinese ? PvToChinese(pos, line) : line;
    // The first record whose text comes out empty ends the walk, and the older records after it
    // are dropped.
    if (shown.empty()) break;
    // Each variation is also kept as a full UCCI position line, which GetPvLine reads back.
    detailPane_->AddLine(fen + " moves " + line);
    QString entry = prefix + FrameText(u"depth") + QString::number(r->depth) + " " + FrameText(u"score");
    if (r->score == MATE_SCORE || r->score == -MATE_SCORE) {
      // A mate favours the side the score belongs to when the score is positive. For example, with
      // scoreSide BLACK and +MATE_SCORE, redWins is false and the black text is used.
      const bool redWins = (scoreSide == RED) == (r->score > 0);
      entry += LangText(u"DlgGamelib", redWins ? u"white" : u"black") + FrameText(u"near_end");
    } else {
      entry += QString::number(scoreSide == RED ? r->score : -r->score);
    }
    entry += " ";
    // Only an exact bound is labelled as the main variation; other bounds get a blank.
    entry += r->boundKind == BOUND_EXACT ? FrameText(u"primary_var") : QStringLiteral(" ");
    entry += " " + FrameText(u"time_sec") + secondsText;
    entry += " " + FrameText(u"think_detail") + GbkToQString(shown) + " ";
    entry += "\r\n\r\n";
    added += entry;
  }
  if (added.isEmpty()) return {};
  // The new entries go above the earlier text, so the pane reads newest first.
  return added + detailPane_->ThinkingText();
}

void CMainFrame::ShowEngineProgressPane(const std::string& currentMove, int speed) {
  const EngineState state = app_.ReadEngineState();
  const bool working = state == EngineState::Thinking || state == EngineState::Pondering;
  QString text = FrameText(working ? u"ai_working" : u"ai_stopped") + " ";
  const CPosition& pos = doc_.Game().Current()->position;
  if (!currentMove.empty()) {
    if (state == EngineState::Pondering) {
      const std::string guess = GetExpectedReplyText();
      if (guess.size() == 4) {
        std::vector<std::string> pieces;
        SplitString(PvToChinese(pos, guess + " " + currentMove), " ", pieces);
        // Converting guess and current move together yields two Chinese moves. Any other count
        // shows the labels with no moves.
        const bool two = pieces.size() == 2;
        text += FrameText(u"guess_mv") + (two ? GbkToQString(pieces[0]) : QString()) + " " + FrameText(u"cur_mv") +
                (two ? GbkToQString(pieces[1]) : QString()) + " ";
      }
    } else {
      text += FrameText(u"cur_mv") + GbkToQString(PvToChinese(pos, currentMove)) + " ";
    }
  }
  // Speed appears only when positive; for example, 1200 shows as "1200K/s".
  if (speed > 0) text += QString::number(speed) + "K/s";
  SetStatusPane(1, text);
}

// Without a detail pane the line is empty, and callers such as ShowEngineDetailBoard then do
// nothing.
std::string CMainFrame::GetPvLine() const { return detailPane_ ? detailPane_->NewestLine() : std::string(); }

void CMainFrame::ClearDetailPane() { detailPane_->Clear(); }
