/*
 * Parses lines of engine output into best moves, search records, current moves and speeds. Each
 * parser splits text into whitespace tokens and picks values by keyword, so fields may stand in
 * any order. Scores are clamped to plus or minus MATE_SCORE. ParseBestMove and ParseCurrMove look
 * only after the last occurrence of their keyword. Each first erases a longer word that contains
 * it, so "nobestmove" or "currmovenumber" is not taken for that keyword.
 */
#include "ucci_replies.h"

#include <algorithm>
#include <boost/algorithm/string/erase.hpp>
#include <charconv>
#include <cstdint>
#include <sstream>

#include "number_text.h"
#include "split_text.h"

namespace {

// Points tokens at the text after the last occurrence of word; false when nothing follows.
bool TokensAfterLast(const std::string& text, const std::string& word, std::istringstream& tokens) {
  const auto at = text.rfind(word);
  if (at == std::string::npos || at + word.size() == text.size()) return false;
  tokens.str(text.substr(at + word.size()));
  return true;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> tokens;
  for (std::string token; stream >> token;) tokens.push_back(std::move(token));
  return tokens;
}

// A number as a stream reads it: the leading digits count, anything else gives 0.
template <typename T>
T LeadingNumber(std::string_view token) {
  // from_chars takes no plus sign, so a plus sign is dropped first. "+12" gives 12, "12x" gives 12
  // because from_chars stops at the x, "abc" gives 0, and a number too big for T also gives 0.
  if (token.starts_with('+')) token.remove_prefix(1);
  T value = 0;
  if (std::from_chars(token.data(), token.data() + token.size(), value).ec != std::errc()) return 0;
  return value;
}

// The token after index; empty at the end of the line.
std::string_view Next(const std::vector<std::string>& tokens, std::size_t& i) {
  // i moves on only when a token follows. A keyword at the end of the line therefore leaves i in
  // place, and the caller's loop ends.
  return i + 1 < tokens.size() ? std::string_view(tokens[++i]) : std::string_view();
}

// Scores beyond a mate mean no more than a mate, and stay safe to negate.
int MateBounded(int score) { return std::clamp(score, -MATE_SCORE, MATE_SCORE); }

void ReadScore(const std::vector<std::string>& tokens, std::size_t& i, EngineInfoLine& record) {
  const std::string_view kind = Next(tokens, i);
  // After "score" may come a bound word and a number, a mate count whose sign alone matters, a
  // "cp" value, or a bare number as in strict UCCI.
  if (kind == "upperbound" || kind == "lowerbound") {
    record.boundKind = kind == "upperbound" ? BOUND_UPPER : BOUND_LOWER;
    record.score = MateBounded(LeadingNumber<int>(Next(tokens, i)));
  } else if (kind == "mate") {
    // "mate 5" gives 30000 and "mate -3" gives -30000. Since 0 is not above zero, "mate 0" gives
    // -30000.
    record.score = StrToInt(Next(tokens, i)) > 0 ? MATE_SCORE : -MATE_SCORE;
  } else if (kind == "cp") {
    record.score = MateBounded(StrToInt(Next(tokens, i)));
  } else {
    record.score = MateBounded(StrToInt(kind));
  }
}

}  // namespace

std::string_view FirstToken(std::string_view line) {
  const auto begin = line.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  // The token ends at a blank, tab or carriage return. When none follows, npos as the length takes
  // the rest of the line.
  return line.substr(begin, line.find_first_of(" \t\r", begin) - begin);
}

UcciReply UcciReplyOf(std::string_view line) {
  const std::string_view word = FirstToken(line);
  if (word == "ucciok") return UcciReply::UcciOk;
  if (word == "readyok") return UcciReply::ReadyOk;
  if (word == "bestmove" || word == "nobestmove") return UcciReply::BestMove;
  return UcciReply::Other;
}

bool ParseBestMove(std::string& chunk, std::string& moveText, std::string& ponderText) {
  moveText.clear();
  ponderText.clear();
  // The erase ignores letter case, so "NoBestMove" is also removed before "bestmove" is searched
  // for.
  boost::algorithm::ierase_all(chunk, "nobestmove");
  std::istringstream tokens;
  if (!TokensAfterLast(chunk, "bestmove", tokens)) return false;
  tokens >> moveText;
  // The function returns false here with moveText still holding "(none)".
  if (moveText == "(none)") return false;
  std::string word;
  if (tokens >> word && word == "ponder") {
    tokens >> ponderText;
    if (ponderText == "(none)") ponderText.clear();
  }
  return true;
}

int ParseInfoLines(const std::string& chunk, std::vector<EngineInfoLine>& lines) {
  std::vector<std::string> texts;
  SplitLines(chunk, texts);
  int searchLines = 0;
  for (const std::string& text : texts) {
    const std::vector<std::string> tokens = Tokens(text);
    if (tokens.size() < 2 || tokens[0] != "info" || tokens[1] != "depth") continue;
    ++searchLines;
    EngineInfoLine record;
    bool scored = false;
    // i starts at "depth", so Next reads the depth value and leaves i on it.
    std::size_t i = 1;
    record.depth = LeadingNumber<int>(Next(tokens, i));
    // Each keyword handler may move i past its own values, and the loop's increment then steps to
    // the next keyword.
    while (++i < tokens.size()) {
      const std::string& token = tokens[i];
      if (token == "score") {
        scored = true;
        ReadScore(tokens, i, record);
      } else if (token == "upperbound" || token == "lowerbound") {
        record.boundKind = token == "upperbound" ? BOUND_UPPER : BOUND_LOWER;
      } else if (token == "pv") {
        while (++i < tokens.size()) record.principalVariation += tokens[i] + ' ';
      } else if (token == "string") {
        break;  // free text to the end of the line
      }
    }
    // Lines without a score are left out of lines but were still counted in searchLines.
    if (scored) lines.push_back(std::move(record));
  }
  return searchLines;
}

std::string ParseCurrMove(std::string& chunk) {
  // Erased first, so rfind cannot stop inside "currmovenumber" and return its number instead of a
  // move.
  boost::algorithm::ierase_all(chunk, "currmovenumber");
  std::istringstream tokens;
  std::string move;
  if (TokensAfterLast(chunk, "currmove", tokens)) tokens >> move;
  return move;
}

int ParseSearchSpeed(const std::string& chunk) {
  std::vector<std::string> texts;
  SplitLines(chunk, texts);
  // Lines are scanned from the last. The first line found with "time" decides the result, and
  // earlier lines are not consulted even when they hold "nodes".
  for (auto line = texts.rbegin(); line != texts.rend(); ++line) {
    const std::vector<std::string> tokens = Tokens(*line);
    std::int64_t time = -1, nodes = -1;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i] == "time")
        time = LeadingNumber<std::int64_t>(Next(tokens, i));
      else if (tokens[i] == "nodes")
        nodes = LeadingNumber<std::int64_t>(Next(tokens, i));
    }
    if (time < 0) continue;
    // For example, "nodes 1500000 time 300" gives 5000. A time of 0, or a line without "nodes",
    // gives 0.
    return time > 0 && nodes >= 0 ? int(nodes / time) : 0;
  }
  return 0;
}
