#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board_text.h"
#include "perft.h"

namespace {

std::vector<std::string> Texts(const MoveEntry* begin, const MoveEntry* end) {
  std::vector<std::string> texts;
  for (; begin != end; ++begin) texts.push_back(MoveToIccs(begin->move));
  return texts;
}
}  // namespace

TEST(MoveGen, CandidatesFollowGroupAndScanOrder) {
  CPosition pos = FromFen(kStartFen);
  MoveEntry moves[MAX_MOVES];
  // The filter fills a dropped entry's place from the end, so the head before the first
  // dropped candidate (the blocked horse steps come later) keeps the generation order.
  std::vector<std::string> texts = Texts(moves, pos.GenerateLegalMoves(moves));
  ASSERT_EQ(texts.size(), 44u);
  std::vector<std::string> head(texts.begin(), texts.begin() + 16);
  EXPECT_EQ(head, (std::vector<std::string>{"a0a1", "a0a2", "i0i1", "i0i2", "b2b1", "b2a2", "b2c2", "b2d2", "b2e2",
                                            "b2f2", "b2g2", "b2b3", "b2b4", "b2b9", "b2b6", "b2b5"}));
  // The horse steps onto blocked legs are dropped.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "b0d1"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "h0f1"), texts.end());
}

TEST(MoveGen, ValueFieldIsLeftAlone) {
  CPosition pos = FromFen(kStartFen);
  MoveEntry moves[MAX_MOVES];
  for (auto& e : moves) e.value = 77;
  MoveEntry* end = pos.GenerateLegalMoves(moves);
  for (MoveEntry* e = moves; e != end; ++e) EXPECT_EQ(e->value, 77);
}

TEST(MoveGen, Evasions) {
  struct Case {
    std::string_view fen;
    std::vector<std::string> legal;
  } cases[] = {
      // Chariot check along the file: king steps, capture, blocks.
      {"5k3/9/9/4r4/9/9/9/9/3R5/4K4 w", {"d1e1", "e0d0"}},
      // Cannon check over our chariot, the screen: it may capture or leave the line.
      {"3k5/9/9/9/4c4/9/4R4/9/9/4K4 w",
       {"e0f0", "e3a3", "e3b3", "e3c3", "e3d3", "e3e5", "e3f3", "e3g3", "e3h3", "e3i3"}},
      // Checkmate and stalemate both give an empty list.
      {"3k5/9/9/9/9/9/9/9/3r5/3r1K3 w", {}},
      {"5k3/6R2/9/9/9/9/9/9/9/3KR4 b", {}},
  };
  for (const auto& c : cases) {
    CPosition pos = FromFen(c.fen);
    ASSERT_TRUE(pos.IsConsistent()) << c.fen;
    std::vector<std::string> expected = c.legal;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LegalMoveTexts(pos), expected) << c.fen;
  }
}

TEST(MoveGen, DoubleCheckCaptureIsListedOnce) {
  // The chariot on e1 and the horse on f2 both check; the king may take the chariot.
  CPosition pos = FromFen("5k3/9/9/9/9/9/9/5n3/4r4/4K4 w");
  ASSERT_TRUE(pos.IsConsistent());
  EXPECT_EQ(pos.Checkers(), Squares({"e1", "f2"}));
  EXPECT_EQ(LegalMoveTexts(pos), (std::vector<std::string>{"e0d0", "e0e1", "e0f0"}));
}

TEST(Perft, StartPosition) {
  const std::uint64_t expected[] = {44, 1920, 79666, 3290240};
  for (int depth = 1; depth <= 4; ++depth) {
    CPosition pos = FromFen(kStartFen);
    EXPECT_EQ(Perft(pos, depth), expected[depth - 1]) << depth;
  }
}

TEST(Perft, PositionsFromRandomGamesMatchAnIndependentEngine) {
  std::ifstream in(PERFT_TABLE);
  ASSERT_TRUE(in) << PERFT_TABLE;
  std::string line;
  int rows = 0, inCheck = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::size_t a = line.find(';'), b = line.rfind(';');
    std::string fen = line.substr(0, a);
    int depth = std::stoi(line.substr(a + 1, b - a - 1));
    std::uint64_t nodes = std::stoull(line.substr(b + 1));
    CPosition pos;
    ASSERT_TRUE(pos.SetFen(fen)) << fen;
    ASSERT_TRUE(pos.IsConsistent()) << fen;
    inCheck += !pos.Checkers().Empty();
    EXPECT_EQ(Perft(pos, depth), nodes) << fen;
    ++rows;
  }
  EXPECT_GE(rows, 50);
  EXPECT_GE(inCheck, 10);
}
