// Readers of the engine's replies. Tokens are runs of characters other than blanks, tabs and
// line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int MATE_SCORE = 30000;

enum BoundKind : int { BOUND_EXACT = 0, BOUND_UPPER = 1, BOUND_LOWER = 2 };

// One "info depth" line.
struct EngineInfoLine {
  int depth = 0;
  int score = 0;  // within +-MATE_SCORE, which is a mate; 0 when the line has no score
  int boundKind = BOUND_EXACT;
  std::string principalVariation;  // the moves after "pv", each followed by a blank

  bool operator==(const EngineInfoLine&) const = default;
};

// The first token of one line, empty when it has none.
std::string_view FirstToken(std::string_view line);

// What one line of the engine's output answers, by its first word.
enum class UcciReply {
  Other,
  UcciOk,    // "ucci"
  ReadyOk,   // "isready"
  BestMove,  // a search: "bestmove", or "nobestmove" when there is no move
};
UcciReply UcciReplyOf(std::string_view line);

// The move after the last "bestmove" and the move after its "ponder" ("(none)" gives an
// empty ponder text). False without a best move, for "(none)" and for "nobestmove" in any
// letter case, which is removed from chunk.
bool ParseBestMove(std::string& chunk, std::string& moveText, std::string& ponderText);

// Appends a record for every line that begins "info depth" and carries a score, in line order;
// a line without one ("info depth 16 currmove c6c5 currmovenumber 1") is progress, no
// evaluation. The fields are read by keyword wherever they stand, so both strict UCCI lines
// ("score 28", "score upperbound 57") and lines with "seldepth", "multipv",
// "score cp 28 lowerbound" and "nodes" before "pv" are understood. The number of lines that
// begin "info depth", with a score or without: the chunk's search lines.
int ParseInfoLines(const std::string& chunk, std::vector<EngineInfoLine>& lines);

// The move after the last "currmove"; empty when none. Removes "currmovenumber" from chunk.
std::string ParseCurrMove(std::string& chunk);

// Nodes per millisecond (thousands per second) from the last line with a "time": its
// "nodes" divided by its "time", in whatever order they stand; 0 without both or for time 0.
int ParseSearchSpeed(const std::string& chunk);
