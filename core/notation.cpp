/*
 * Converts moves to and from ICCS text, which writes each square as a file letter a-i and a rank
 * digit 0-9. It also writes moves in a letter notation: piece letter, file number, then a
 * direction and either a distance or a target file. None, null and unreadable moves come back as
 * fixed placeholder strings.
 */
#include "notation.h"

// For example, file 4, rank 9 gives "e9".
std::string SquareToText(Square s) { return {char('a' + FileOf(s)), char('0' + RankOf(s))}; }

std::string MoveToIccs(Move m) {
  if (m == MOVE_NONE) return "(none)";
  if (m == MOVE_NULL) return "(0000)";
  return SquareToText(FromSquare(m)) + SquareToText(ToSquare(m));
}

Move MoveFromIccs(std::string_view t) {
  // Wrong length or out-of-range characters give MOVE_NONE.
  if (t.size() != 4) return MOVE_NONE;
  auto file = [](char c) { return c >= 'a' && c <= 'i'; };
  auto rank = [](char c) { return c >= '0' && c <= '9'; };
  if (!file(t[0]) || !rank(t[1]) || !file(t[2]) || !rank(t[3])) return MOVE_NONE;
  return MakeMove(MakeSquare(t[0] - 'a', t[1] - '0'), MakeSquare(t[2] - 'a', t[3] - '0'));
}

std::string_view PieceLetterByCode(Piece code) {
  static constexpr std::string_view letters[8] = {"", "P", "B", "A", "N", "C", "R", "K"};
  // Codes whose low three bits are zero name no piece. Masking with 7 gives both colours the same
  // letter.
  if (code >= PIECE_NB || (code & 7) == 0) return {};
  return letters[code & 7];
}

namespace {
// Each side counts files from its own right-hand edge.
char LetterFileNumber(Color c, int file) { return char('0' + (c == RED ? 9 - file : file + 1)); }
}  // namespace

std::string MoveToLetterNotation(const CPosition& pos, Move m) {
  if (m == MOVE_NONE || m == MOVE_NULL) return "(none)";
  Square from = FromSquare(m), to = ToSquare(m);
  Piece pc = pos.PieceOn(from);
  std::string_view letter = PieceLetterByCode(pc);
  if (letter.empty()) return "(none)";
  Color c = ColorOf(pc);
  std::string text(letter);
  text += LetterFileNumber(c, FileOf(from));
  int dr = RankOf(to) - RankOf(from);
  // Forward means toward higher ranks for red and toward lower ranks for black.
  bool forward = c == RED ? dr > 0 : dr < 0;
  if (dr == 0) {
    text += '.';
    text += LetterFileNumber(c, FileOf(to));
  } else if (TypeOf(pc) == PAWN) {
    // A pawn changes rank only by stepping one rank forward, so the step is always "+1".
    text += "+1";
  } else if (TypeOf(pc) == ELEPHANT || TypeOf(pc) == ADVISOR || TypeOf(pc) == HORSE) {
    text += forward ? '+' : '-';
    text += LetterFileNumber(c, FileOf(to));
  } else {
    text += forward ? '+' : '-';
    text += char('0' + (dr < 0 ? -dr : dr));
  }
  return text;
}

std::string IccsMovesToLetterNotation(const CPosition& pos, std::string_view moves) {
  std::string codes;
  bool complete = PlayIccsLine(pos, moves, false, [&](const CPosition& p, Move m) { codes += MoveToLetterNotation(p, m); });
  // A line that could not be played in full gives an empty string, not a partial one.
  return complete ? codes : std::string();
}
