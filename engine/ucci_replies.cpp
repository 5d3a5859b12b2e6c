#include "ucci_replies.h"

#include <boost/algorithm/string/erase.hpp>
#include <sstream>

namespace {

// Points tokens at the text after the last occurrence of word; false when nothing follows.
bool TokensAfterLast(const std::string& text, const std::string& word, std::istringstream& tokens) {
  const auto at = text.rfind(word);
  if (at == std::string::npos || at + word.size() == text.size()) return false;
  tokens.str(text.substr(at + word.size()));
  return true;
}

}  // namespace

bool ParseBestMove(std::string& chunk, std::string& moveText, std::string& ponderText) {
  moveText.clear();
  ponderText.clear();
  boost::algorithm::ierase_all(chunk, "nobestmove");
  std::istringstream tokens;
  if (!TokensAfterLast(chunk, "bestmove", tokens)) return false;
  tokens >> moveText;
  if (moveText == "(none)") return false;
  std::string word;
  if (tokens >> word && word == "ponder") {
    tokens >> ponderText;
    if (ponderText == "(none)") ponderText.clear();
  }
  return true;
}

std::string ParseCurrMove(std::string& chunk) {
  boost::algorithm::ierase_all(chunk, "currmovenumber");
  std::istringstream tokens;
  std::string move;
  if (TokensAfterLast(chunk, "currmove", tokens)) tokens >> move;
  return move;
}
