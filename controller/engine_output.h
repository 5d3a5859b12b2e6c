// What the engine says, as the window shows it: the detail text (newest entries at the top,
// the oldest dropped past a bound), the ring of the last principal-variation lines that the
// arrows and the variation board read, the status text of a search, and a score turned into
// red's view.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "board_marks.h"
#include "position.h"
#include "types.h"
#include "ucci_replies.h"

// What a chunk's entries depend on besides its records.
struct EngineOutputContext {
  const CPosition& position;  // the shown position, the one the engine searches or ponders from
  bool pondering = false;     // thinking on the opponent's time, not analysing
  std::string guess;          // the expected reply in coordinates; empty when there is none
  Color scoreSide = RED;      // whose view the engine's scores take; NO_COLOR when it plays none
  bool chinese = true;        // variations in Chinese notation
  double seconds = 0;         // since the engine's last search command
};

class CEngineOutput {
 public:
  static constexpr int RING_SIZE = 8;
  // The detail text keeps this many entries; older ones go, so a chatty engine cannot fill
  // memory or slow the window.
  static constexpr std::size_t MAX_ENTRIES = 300;

  // The engine's answer to "ucci" becomes the whole text.
  void ShowIdentification(std::u16string text);
  // Adds an entry and a ring line for each record, newest first, down to the first record whose
  // variation cannot be shown; the number of entries added.
  int AddRecords(const std::vector<EngineInfoLine>& records, const EngineOutputContext& context);
  // A reply of the engine to commands the person sent it, as it came.
  void AddReply(std::u16string text);
  // Empties the ring and the text.
  void Clear();

  // The newest ring line: "<fen> moves <variation>"; empty while the ring is.
  const std::string& NewestLine() const;
  // The entries, newest first.
  const std::deque<std::u16string>& Entries() const { return entries_; }
  std::u16string Text() const;

 private:
  void AddLine(std::string line);
  void Prepend(std::vector<std::u16string> entries);

  std::array<std::string, RING_SIZE> ring_;
  int index_ = -1;
  std::deque<std::u16string> entries_;
};

// A score from the score side's view in red's view: negated unless the score side is red.
int RedViewScore(int score, Color scoreSide);
// Status pane text of a search that runs: "ai_working", then the move being searched and the
// speed. pondering is the engine's pondering state, an analysis included: it names the move only
// after the guessed reply, so an analysis, which guesses none, names none.
std::u16string FormatEngineProgress(bool pondering, const CPosition& position, const std::string& guess,
                                    const std::string& currentMove, int speed);
// The state text alone: "ai_working" or "ai_stopped" and a blank.
std::u16string EngineStateText(bool working);
// The arrows of the first two moves after " moves " in line, each for the side whose piece
// stands on its from-square in pos; arrows no move sets keep their squares.
BoardArrows ParseArrowMoves(const std::string& line, const CPosition& pos, BoardArrows arrows);
