/*
 * Reads a PGN game in two passes over the same text. The tag walk fills the header, and a FEN tag
 * reloads the start position. The move pass finds the end of the tags again and plays
 * Chinese-notation moves from the current node, attaching brace comments. LoadPgnGame runs both
 * passes on a scratch record and gives it to the caller's game only when neither fails and
 * something was found.
 */
#include "pgn_reader.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "ascii_space.h"
#include "chinese_notation.h"
#include "file_io.h"
#include "game_texts.h"
#include "split_text.h"
#include "text_case.h"

namespace {

std::string_view Trim(std::string_view text, std::string_view characters) {
  std::size_t first = text.find_first_not_of(characters);
  // Every character is one to trim, so the result is empty.
  if (first == text.npos) return {};
  // The forward search found a kept character, so the backward one does too and the length is at
  // least 1.
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// Splits a tag line into name and value; false for a line that is no tag.
bool ParseTagLine(std::string_view line, std::string& name, std::string& value) {
  std::string tag;
  if (ExtractBetween(line, "[", "]", tag) < 0) return false;
  std::size_t blank = tag.find(' ');
  // A blank must follow a non-empty name; for the tag text `Red "Li"` the name is Red and the
  // value is Li, as blanks and quotes are trimmed from both ends.
  if (blank == 0 || blank == tag.npos) return false;
  name = tag.substr(0, blank);
  value = std::string(Trim(std::string_view(tag).substr(blank), " \""));
  return true;
}

struct TagSection {
  bool anyLine = false;
  bool complete = true;  // false when onTag stopped the walk
  int tags = 0;          // tags with a value
  std::size_t end = 0;   // where the move text starts
};

// Walks the tag lines at the start of the text, calling onTag(name, value) for each tag
// with a value; a tag with an empty value is passed over. Blank lines do not count; the
// first other line that is no tag ends the section.
template <typename OnTag>
TagSection WalkTags(std::string_view text, OnTag&& onTag) {
  TagSection section;
  std::string name, value;
  for (std::size_t begin = 0; begin < text.size();) {
    // A line ends at the first CR or LF, or at the end of the text.
    std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
    // An empty piece, such as the one between the CR and LF of one line break, is a blank line and
    // is passed over.
    if (end > begin) {
      section.anyLine = true;
      // Breaking here leaves section.end at the start of this line, so the move pass begins with
      // it.
      if (!ParseTagLine(text.substr(begin, end - begin), name, value)) break;
      if (!value.empty()) {
        ++section.tags;
        if (!onTag(name, value)) {
          section.complete = false;
          break;
        }
      }
    }
    // Steps past one break character, but adds nothing at the end of the text, so end never passes
    // the text's size.
    begin = section.end = end + (end < text.size());
  }
  return section;
}

// The tag section without applying it.
TagSection ScanTags(std::string_view text) {
  // Accepting every tag keeps complete true and counts every tag that has a value.
  return WalkTags(text, [](const std::string&, const std::string&) { return true; });
}

}  // namespace

bool IsResultToken(std::string_view token) {
  return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

bool IsMoveNumberToken(std::string_view token) {
  // At least one digit must come before the dot.
  if (token.size() < 2 || !token.ends_with('.')) return false;
  std::string_view digits = token.substr(0, token.size() - 1);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         digits.find_first_not_of('0') != digits.npos;
}

bool PgnSetTag(std::string_view value, std::string_view name, CGameChess& game) {
  // Text tags map to header fields through member pointers; the tag names are compared without
  // regard to case.
  static constexpr std::pair<std::string_view, std::string CGameHeader::*> texts[] = {
      {"Event", &CGameHeader::event},
      {"Site", &CGameHeader::site},
      {"Date", &CGameHeader::date},
      {"Round", &CGameHeader::round},
      {"Red", &CGameHeader::red},
      {"Black", &CGameHeader::black},
      {"Redteam", &CGameHeader::redteam},
      {"Blackteam", &CGameHeader::blackteam},
      {"Annotator", &CGameHeader::annotator},
  };
  for (auto [tag, field] : texts)
    if (EqualsNoCase(name, tag)) {
      // A text tag returns at once; Result and FEN are checked only after the table.
      game.header.*field = value;
      return true;
    }
  if (EqualsNoCase(name, "Result")) game.header.result = ResultTextToCode(value);
  // Only an invalid FEN refuses; unknown tags are accepted and ignored.
  if (EqualsNoCase(name, "FEN")) return game.LoadFen(value);
  return true;
}

bool PgnCollectComment(std::string_view token, std::string& comment) {
  // Braces are dropped wherever they stand in the token, and a blank follows each token to
  // separate it from the next.
  std::remove_copy_if(token.begin(), token.end(), std::back_inserter(comment),
                      [](char c) { return c == '{' || c == '}'; });
  comment += ' ';
  if (!token.ends_with('}')) return false;
  // Only the closing token trims the collected text, removing the trailing blank and any other
  // ASCII space at either end.
  comment = std::string(TrimAsciiSpace(std::string_view(comment)));
  return true;
}

int PgnReadTags(std::string_view text, CGameChess& game) {
  if (text.empty()) return RC_FILE_NOT_READ;
  TagSection section =
      WalkTags(text, [&](const std::string& name, const std::string& value) { return PgnSetTag(value, name, game); });
  // Text made only of blank lines.
  if (!section.anyLine) return RC_NO_CONTENT;
  return section.complete ? RC_OK : RC_BAD_ELEMENT;
}

int PgnReadMoves(std::string_view text, CGameChess& game) {
  if (text.empty()) return RC_FILE_NOT_READ;
  // The search for the first move starts after the tag section, so a "1." inside a tag value is
  // not taken for the first move.
  std::size_t start = ScanTags(text).end;
  std::size_t first = text.find("1.", start);
  // With no first move number there is nothing to read, which is not an error.
  if (first == text.npos) return RC_OK;
  // A brace before the first move opens a game comment, which is set on the current node.
  if (std::size_t open = text.find('{', start); open < first) {
    std::size_t close = text.find('}', start);
    // The search for '}' starts at the tag section's end, not at '{', so a closing brace before
    // the opening one counts as a fault.
    if (close == text.npos || close < open) return RC_BAD_ELEMENT;
    GameSetCommentFromGbk(game, std::string(text.substr(open + 1, close - open - 1)));
  }
  std::string comment;
  bool commentOpen = false;
  for (std::size_t next = first;;) {
    const std::string_view token = NextAsciiWord(text, next);
    if (token.empty()) break;
    // Once a comment has opened, every token up to the one ending in '}' joins it, whatever it
    // looks like.
    if (token.starts_with('{') || commentOpen) {
      if (token.starts_with('{')) comment.clear();
      commentOpen = !PgnCollectComment(token, comment);
      // Each completed comment replaces the comment of the current node.
      if (!commentOpen) GameSetCommentFromGbk(game, comment);
      continue;
    }
    // A result token ends the move text.
    if (IsResultToken(token)) break;
    if (IsMoveNumberToken(token)) continue;
    Move m = ChineseToMove(game.Current()->position, token);
    // An unreadable move, a null move or a refused move stops reading, but the function still
    // returns RC_OK and keeps the moves before it.
    if (m == MOVE_NONE || m == MOVE_NULL || !game.AddMove(*game.Current(), m)) break;
  }
  return RC_OK;
}

int LoadPgnGame(const std::filesystem::path& path, CGameChess& game) {
  std::string text;
  if (int result = ReadTextFile(path, text); result < 0) return result;
  // A scratch record leaves the caller's game untouched whenever a step fails.
  CGameChess scratch;
  if (int result = PgnReadTags(text, scratch); result < 0) return result;
  if (int result = PgnReadMoves(text, scratch); result < 0) return result;
  // Any file reads without an error; one without a single tag or move holds no game.
  if (scratch.root.children.empty() && ScanTags(text).tags == 0) return RC_NO_CONTENT;
  game.ReplaceWith(std::move(scratch));
  return RC_OK;
}
