/*
 * Builds the text of two engine commands. One is a "setoption" line chosen by option kind. The
 * other is the position text of a search, which can take an expected reply appended to it.
 */
#include "ucci_commands.h"

#include "notation.h"
#include "number_text.h"

std::string BuildSetOptionCommand(int kind, int value) {
  std::string line = "setoption ";
  switch (kind) {
    case SETOPTION_THREADS:
      return line + "threads " + IntToStr(value);
    case SETOPTION_HASH:
      return line + "hash " + IntToStr(value);
    case SETOPTION_CLEAR_HASH:
      return line + "clear_hash ";
    default:
      return line;
  }
}

std::string BuildEnginePosition(const std::string& position, bool withReply, Move expectedReply) {
  if (!withReply) return position;
  const std::string reply = MoveToIccs(expectedReply);
  // A reply that does not turn into exactly four ICCS characters is dropped, and the position is
  // searched as given.
  if (reply.size() != 4) return position;
  if (position.find(" moves ") != std::string::npos) return position + reply;
  return position + " moves " + reply;
}
