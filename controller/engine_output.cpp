/*
 * Turns the engine's info records and replies into detail-text entries and ring lines, and formats
 * the status text, scores and arrows from them. AddRecords walks a chunk of records from its last
 * to its first and builds one entry and one "<fen> moves <line>" string for each. It then feeds
 * the strings to the ring oldest first and hands the entries to Prepend, so both the ring's newest
 * slot and the text's top show the chunk's last record. Text joins the entries in deque order;
 * Clear empties the ring and the text together.
 */
#include "engine_output.h"

#include <cstdio>

#include "chinese_notation.h"
#include "lang_mng.h"
#include "notation.h"
#include "split_string_no_case.h"
#include "split_text.h"
#include "text_encoding.h"

namespace {

// std::to_string yields only ASCII digits and a minus sign, so widening each char one by one gives
// the same digits in UTF-16.
std::u16string Number(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// A mate score is shown as the winner's name plus "near_end", not as a number; any other score is
// turned into red's view first.
std::u16string FormatEntry(const EngineInfoLine& record, const std::u16string& prefix, const std::string& shown,
                           Color scoreSide, const std::string& seconds) {
  std::u16string entry = prefix + GetFrameText(u"depth") + Number(record.depth) + u" " + GetFrameText(u"score");
  if (record.score == MATE_SCORE || record.score == -MATE_SCORE) {
    // The sign is read from the score side's view: scoreSide BLACK with -MATE_SCORE means black is
    // mated, so red wins.
    const bool redWins = (scoreSide == RED && record.score > 0) || (scoreSide == BLACK && record.score < 0);
    entry += GetLangText(u"DlgGamelib", redWins ? u"white" : u"black") + GetFrameText(u"near_end");
  } else {
    entry += Number(RedViewScore(record.score, scoreSide));
  }
  entry += u" ";
  // Only an exact bound is labelled as the principal variation; any other bound gets a blank in
  // that place.
  entry += record.boundKind == BOUND_EXACT ? GetFrameText(u"primary_var") : std::u16string(u" ");
  entry.append(u" ").append(GetFrameText(u"time_sec")).append(seconds.begin(), seconds.end());
  entry.append(u" ").append(GetFrameText(u"think_detail")).append(ToCString(shown)).append(u" ");
  // The blank line keeps entries apart once Text joins them.
  entry += u"\r\n\r\n";
  return entry;
}

}  // namespace

void CEngineOutput::ShowIdentification(std::u16string text) {
  entries_.clear();
  entries_.push_back(std::move(text));
}

int CEngineOutput::AddRecords(const std::vector<EngineInfoLine>& records, const EngineOutputContext& context) {
  // A ponder chunk without a four-character guess is dropped whole, and 0 entries are reported.
  if (context.pondering && context.guess.size() != 4) return 0;
  const std::string fen = context.position.GetFen();
  const std::u16string prefix = GetFrameText(context.pondering ? u"ponder" : u"front_think") + u" ";
  char seconds[32];
  // One decimal place, so 3.14159 seconds shows as "3.1".
  std::snprintf(seconds, sizeof seconds, "%.1f", context.seconds);
  std::vector<std::u16string> added;
  std::vector<std::string> lines;
  // Records A, B, C (sent in that order) are visited as C, B, A, so added ends up [C, B, A]; the
  // ring then gets A, B, C, and Prepend leaves C on top.
  for (auto r = records.rbegin(); r != records.rend(); ++r) {
    // While pondering, the search starts after the guessed reply, so the guess is put first and
    // the whole line can be read from the shown position.
    const std::string line = context.pondering ? context.guess + " " + r->principalVariation : r->principalVariation;
    const std::string shown = context.chinese ? PvToChinese(context.position, line) : line;
    // This stops at the first line that cannot be converted, so every older record in the chunk is
    // left out as well.
    if (shown.empty()) break;
    lines.push_back(fen + " moves " + line);
    added.push_back(FormatEntry(*r, prefix, shown, context.scoreSide, seconds));
  }
  // The ring takes them in the order the engine sent them, so its newest slot holds the
  // newest, deepest line.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) AddLine(std::move(*line));
  const int count = static_cast<int>(added.size());
  Prepend(std::move(added));
  return count;
}

void CEngineOutput::AddReply(std::u16string text) { Prepend({std::move(text)}); }

// Trimming from the back drops the oldest entries, leaving at most MAX_ENTRIES (300).
void CEngineOutput::Prepend(std::vector<std::u16string> entries) {
  // The chunk's newest record comes first.
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) entries_.push_front(std::move(*e));
  while (entries_.size() > MAX_ENTRIES) entries_.pop_back();
}

void CEngineOutput::AddLine(std::string line) {
  // index_ starts at -1, so the first line goes to slot 0; the ninth line wraps round to slot 0
  // and overwrites the oldest.
  index_ = (index_ + 1) % RING_SIZE;
  ring_[static_cast<std::size_t>(index_)] = std::move(line);
}

void CEngineOutput::Clear() {
  ring_.fill({});
  // -1 marks an empty ring, so the next AddLine starts again at slot 0.
  index_ = -1;
  entries_.clear();
}

const std::string& CEngineOutput::NewestLine() const {
  // While the ring is empty this reads slot RING_SIZE - 1, which Clear and the default both leave
  // empty.
  return ring_[static_cast<std::size_t>(index_ < 0 ? RING_SIZE - 1 : index_)];
}

std::u16string CEngineOutput::Text() const {
  std::u16string text;
  for (const std::u16string& entry : entries_) text += entry;
  return text;
}

// NO_COLOR is negated as well: scoreSide BLACK with 120 gives -120.
int RedViewScore(int score, Color scoreSide) { return scoreSide == RED ? score : -score; }

std::u16string EngineStateText(bool working) { return GetFrameText(working ? u"ai_working" : u"ai_stopped") + u" "; }

std::u16string FormatEngineProgress(bool pondering, const CPosition& position, const std::string& guess,
                                    const std::string& currentMove, int speed) {
  std::u16string text = EngineStateText(true);
  // A move that does not follow from the shown position (a search that is giving way to
  // another) is left out rather than shown empty.
  if (!currentMove.empty() && pondering && guess.size() == 4) {
    std::vector<std::string> pieces;
    // The current move is searched from the position after the guess, so both are converted
    // together; anything other than exactly two pieces shows neither.
    SplitString(PvToChinese(position, guess + " " + currentMove), " ", pieces);
    if (pieces.size() == 2)
      text += GetFrameText(u"guess_mv") + ToCString(pieces[0]) + u" " + GetFrameText(u"cur_mv") + ToCString(pieces[1]) +
              u" ";
  } else if (!currentMove.empty() && !pondering) {
    if (const std::string chinese = PvToChinese(position, currentMove); !chinese.empty())
      text += GetFrameText(u"cur_mv") + ToCString(chinese) + u" ";
  }
  // The speed is added only when it is positive, e.g. 350 shows as "350K/s".
  if (speed > 0) text += Number(speed) + u"K/s";
  return text;
}

BoardArrows ParseArrowMoves(const std::string& line, const CPosition& pos, BoardArrows arrows) {
  std::vector<std::string> parts;
  // The line is split on " moves " without regard to case; unless there are exactly two parts, the
  // arrows come back unchanged.
  if (SplitStringNoCase(line, " moves ", parts) != 2) return arrows;
  std::vector<std::string> tokens;
  SplitString(parts[1], " ", tokens);
  // At most the first two tokens are read; a token that does not parse, or whose from-square in
  // pos has no piece, is skipped.
  for (std::size_t i = 0; i < tokens.size() && i < 2; ++i) {
    const Move m = MoveFromIccs(tokens[i]);
    if (m == MOVE_NONE) continue;
    const Piece p = pos.PieceOn(FromSquare(m));
    if (p == EMPTY || TypeOf(p) == NO_PIECE_TYPE) continue;
    // Both moves look up their piece in the same pos, so if the two from-squares hold pieces of
    // one colour, the second move's arrow replaces the first.
    arrows[ColorOf(p)] = {FromSquare(m), ToSquare(m)};
  }
  return arrows;
}
