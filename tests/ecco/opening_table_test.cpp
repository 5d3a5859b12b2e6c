/*
 * Checks the built-in opening table. Each line is a space-separated list of letter-notation move
 * codes; Codes splits it, and MoveOfCode replays it from the start position alongside its mirror
 * on the other wing. Lines are also compared in compact form (codes joined without spaces) for
 * repeats and mirror repeats. The classifier must map each compact line and its mirror to the
 * line's one-based index, with a non-empty opening name.
 */
#include "opening_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board_text.h"
#include "classifier.h"
#include "notation.h"
#include "position.h"

namespace {

// Splits on single spaces: two spaces in a row or a leading space give an empty code, while a
// trailing space ends the loop with no extra piece.
std::vector<std::string> Codes(std::string_view moves) {
  std::vector<std::string> codes;
  for (std::size_t start = 0; start < moves.size();) {
    std::size_t end = moves.find(' ', start);
    if (end == std::string_view::npos) end = moves.size();
    codes.emplace_back(moves.substr(start, end - start));
    start = end + 1;
  }
  return codes;
}

// The one legal move that a code names; MOVE_NONE when none or several do.
Move MoveOfCode(const CPosition& pos, std::string_view code) {
  MoveEntry buf[MAX_MOVES];
  Move found = MOVE_NONE;
  int count = 0;
  // GenerateLegalMoves fills buf and returns one past its last move, so the loop visits each legal
  // move once.
  for (MoveEntry *e = buf, *end = pos.GenerateLegalMoves(buf); e != end; ++e)
    if (MoveToLetterNotation(pos, e->move) == code) {
      found = e->move;
      ++count;
    }
  // A code matching two moves counts as no move, so an ambiguous code fails the line just like an
  // unknown one.
  return count == 1 ? found : MOVE_NONE;
}

// File f maps to FILE_NB - 1 - f, swapping the wings, while the rank stays.
Square MirrorSquare(Square s) { return MakeSquare(FILE_NB - 1 - FileOf(s), RankOf(s)); }

std::string Compact(std::string_view moves) {
  std::string compact;
  for (const std::string& code : Codes(moves)) compact += code;
  return compact;
}

}  // namespace

// Each code of a line names exactly one legal move, and its mirror code names the mirror move.
TEST(OpeningTable, EveryLinePlaysOnBothWings) {
  for (const OpeningLine& line : OpeningLines()) {
    SCOPED_TRACE(line.moves);
    CPosition pos, mirrored;
    ASSERT_TRUE(pos.SetFen(kStartFen));
    mirrored = pos;
    std::vector<std::string> codes = Codes(line.moves);
    ASSERT_LE(codes.size(), 32u);
    // One state per move, both arrays sized to the 32-move limit just checked, so each DoLegalMove
    // gets its own entry for the whole replay.
    std::array<CStateInfo, 32> states, mirroredStates;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      Move m = MoveOfCode(pos, codes[i]);
      ASSERT_NE(m, MOVE_NONE) << codes[i];
      Move mm = MoveOfCode(mirrored, MirrorLetterLine(codes[i]));
      // The mirror code must give the same move with both its squares mirrored.
      ASSERT_EQ(mm, MakeMove(MirrorSquare(FromSquare(m)), MirrorSquare(ToSquare(m)))) << codes[i];
      DoLegalMove(pos, m, states[i]);
      DoLegalMove(mirrored, mm, mirroredStates[i]);
    }
  }
}

TEST(OpeningTable, NoLineRepeatsAnotherOrItsMirrorImage) {
  auto lines = OpeningLines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      // Every pair of lines is compared once, forwards and with the first one mirrored.
      std::string a = Compact(lines[i].moves), b = Compact(lines[j].moves);
      EXPECT_NE(a, b) << lines[i].moves;
      EXPECT_NE(MirrorLetterLine(a), b) << lines[i].moves << " / " << lines[j].moves;
    }
}

// Every line gives back its own entry, with a GBK name to show.
TEST(OpeningTable, EveryLineClassifiesAsItself) {
  OpeningClassifier classifier;
  EXPECT_TRUE(classifier.NamesReady());
  auto lines = OpeningLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string compact = Compact(lines[i].moves);
    // The classifier's indexes are one-based: line i answers i + 1, mirrored or not.
    EXPECT_EQ(classifier.Index(compact), static_cast<int>(i) + 1) << lines[i].moves;
    EXPECT_EQ(classifier.Index(MirrorLetterLine(compact)), static_cast<int>(i) + 1) << lines[i].moves;
    EXPECT_STRNE(classifier.Opening(static_cast<int>(i) + 1), "") << lines[i].moves;
  }
}

TEST(MirrorLetterLine, LeavesWhatIsNoCodeAlone) {
  struct Case {
    const char* codes;
    const char* mirrored;
  } cases[] = {
      {"", ""},
      {"C2.5N8+7R1+1A4+5", "C8.5N2+3R9+1A6+5"},
      {"C2.5C2", "C8.5C2"},
      {"x0.5?9-9", "x0.5?1-9"},
  };
  // The file digit after a code's letter becomes 10 - d, as C2 to C8 and N8 to N2; a trailing C2
  // with no move part is left as written.
  for (const Case& c : cases) EXPECT_EQ(MirrorLetterLine(c.codes), c.mirrored) << c.codes;
}
