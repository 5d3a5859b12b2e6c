/*
 * Checks conversion between moves and Chinese move text encoded in GBK. MoveToChinese writes the
 * text and ChineseToMove reads it back; the tests also cover rejection of bad text,
 * principal-variation rendering and a round trip over every legal move of seeded random games.
 * Each case builds a position from FEN, and the expected UTF-8 literal is converted to GBK before
 * comparing. Red files are written as Chinese numerals counted from Red's right, so h2e2 is 炮二平五.
 * Black files are written as full-width digits counted from Black's right, so h9g7 is 马８进７.
 */
#include "chinese_notation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board_text.h"
#include "text_encoding.h"

namespace {

// Test texts are written in UTF-8 and compared in GBK.
std::string Gbk(std::u8string_view utf8) {
  std::string gbk;
  // u8 literals are char8_t, so their bytes are reinterpreted as char before they go to
  // ConvertCharset.
  ConvertCharset("UTF-8", "GBK", std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()), gbk);
  return gbk;
}
}  // namespace

struct ChineseCase {
  std::string_view fen;
  const char* move;
  const char8_t* text;
};

TEST(ChineseNotation, WritesAndReadsMoves) {
  const ChineseCase cases[] = {
      {kStartFen, "h2e2", u8"炮二平五"},
      {kStartFen, "b0c2", u8"马八进七"},
      {kStartFen, "a3a4", u8"兵九进一"},
      {kStartFen, "g0e2", u8"相三进五"},
      {kStartFen, "e0e1", u8"帅五进一"},
      {kStartFen, "d0e1", u8"仕六进五"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", "h9g7", u8"马８进７"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", "h7e7", u8"炮８平５"},
      // Two chariots on one file: front and rear.
      {"3k5/9/3r5/9/9/9/9/9/9/4K4 b", "d7d4", u8"车４进３"},
      {"2bk5/9/3r5/9/9/9/9/9/9/4K4 b", "d7d4", u8"车４进３"},
      {"3rk4/9/3r5/9/9/9/9/9/9/5K3 b", "d7d4", u8"前车进３"},
      {"3rk4/9/3r5/9/9/9/9/9/9/5K3 b", "d9d8", u8"后车进１"},
      {"3k5/2R6/9/9/2R6/9/9/9/9/4K4 w", "c8c9", u8"前车进一"},
      {"3k5/2R6/9/9/2R6/9/9/9/9/4K4 w", "c5c4", u8"后车退一"},
      // Three pawns on one file.
      {"3k5/9/4P4/4P4/9/4P4/9/9/9/4K4 w", "e6f6", u8"中兵平四"},
      {"3k5/9/4P4/4P4/9/4P4/9/9/9/4K4 w", "e7e8", u8"前兵进一"},
      {"3k5/9/4P4/4P4/9/4P4/9/9/9/4K4 w", "e4e5", u8"后兵进一"},
      // A lone pawn elsewhere does not matter.
      {"3k5/9/4P4/4P4/9/P8/9/9/9/4K4 w", "e7e8", u8"前兵进一"},
      // Tandem pawns on two files: the file numeral replaces the name.
      {"3k5/9/2P1P4/2P1P4/9/9/9/9/9/4K4 w", "e7e8", u8"前五进一"},
      {"3k5/9/2P1P4/2P1P4/9/9/9/9/9/4K4 w", "c6b6", u8"后七平八"},
      {"3k5/9/9/9/9/2p1p4/2p1p4/9/9/4K4 b", "e3e2", u8"前５进１"},
      // Elephants and advisors in both forms.
      {"3k5/9/9/9/9/6B2/9/9/9/4K1B2 w", "g0e2", u8"后相进五"},
      {"3k5/9/9/9/9/6B2/9/9/9/4K1B2 w", "g4e2", u8"前相退五"},
      {"2b1k4/9/9/9/2b6/9/9/9/9/3K5 b", "c9e7", u8"后象进５"},
      {"2b1k4/9/9/9/2b6/9/9/9/9/3K5 b", "c5e7", u8"前象退５"},
      {"3k5/9/9/9/9/9/9/3A5/9/3AK4 w", "d2e1", u8"前仕退五"},
      // Horses, kings and backward moves.
      {"3k5/9/9/9/9/2N6/9/9/9/4K4 w", "c4d2", u8"马七退六"},
      {"3k5/9/9/9/9/2N6/9/9/9/4K4 w", "c4b6", u8"马七进八"},
      {"4k4/9/9/9/9/9/9/9/9/3K5 b", "e9e8", u8"将５进１"},
  };
  // Both directions are checked against the same text, so writer and reader must agree on the
  // front, rear, middle and file-numeral forms.
  for (const auto& c : cases) {
    CPosition pos = FromFen(c.fen);
    ASSERT_TRUE(pos.IsConsistent()) << c.fen;
    Move m = MoveFromIccs(c.move);
    // ASSERT ends the test on a bad fixture, so the conversions never run on an illegal move.
    ASSERT_TRUE(pos.IsPseudoLegal(m) && pos.IsLegal(m)) << c.fen << " " << c.move;
    std::string text = Gbk(c.text);
    EXPECT_EQ(MoveToChinese(pos, m), text) << c.fen << " " << c.move;
    EXPECT_EQ(ChineseToMove(pos, text), m) << c.fen << " " << c.move;
  }
}

// Reading accepts a plain piece-and-file form when only one piece fits it, as with 相三进五, where
// only the rear elephant can advance. It also accepts a Black pawn written with 兵. Black's digits
// in a Red move, missing or extra characters, an unknown direction word, 前 with a lone cannon, a
// move off the board and 中 without three pawns all give MOVE_NONE.
TEST(ChineseNotation, ReadsPlainAndLooseForms) {
  struct Case {
    std::string_view fen;
    const char8_t* text;
    const char* move;  // "" for a text that reads as no move
  } cases[] = {
      {"3k5/9/9/9/9/6B2/9/9/9/4K1B2 w", u8"相三进五", "g0e2"},
      {"3k5/9/9/9/9/6B2/9/9/9/4K1B2 w", u8"相三退五", "g4e2"},
      {"2b1k4/9/9/9/2b6/9/9/9/9/3K5 b", u8"象３进５", "c9e7"},
      {"2b1k4/9/9/9/2b6/9/9/9/9/3K5 b", u8"象３退５", "c5e7"},
      {"3k5/9/4P4/4P4/9/P8/9/9/9/4K4 w", u8"前兵进一", "e7e8"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", u8"兵３进１", "c6c5"},
      {kStartFen, u8"炮２平５", ""},
      {kStartFen, u8"炮二平", ""},
      {kStartFen, u8"炮二平五一", ""},
      {kStartFen, u8"炮二走五", ""},
      {kStartFen, u8"前炮平五", ""},
      {"3k5/9/9/9/8R/9/9/9/9/4K4 w", u8"车一进九", ""},
      {kStartFen, u8"中兵进一", ""},
      {kStartFen, u8"兵五进十", ""},
  };
  for (const auto& c : cases) {
    CPosition pos = FromFen(c.fen);
    // An empty move string in the table stands for MOVE_NONE.
    Move expected = *c.move ? MoveFromIccs(c.move) : MOVE_NONE;
    EXPECT_EQ(ChineseToMove(pos, Gbk(c.text)), expected) << c.fen;
  }
  CPosition start = FromFen(kStartFen);
  // Special moves and a move from an empty square come back as ASCII markers, so these expected
  // values need no GBK conversion.
  EXPECT_EQ(MoveToChinese(start, MOVE_NONE), "(none)");
  EXPECT_EQ(MoveToChinese(start, MOVE_NULL), "0000");
  EXPECT_EQ(MoveToChinese(start, MoveFromIccs("e4e5")), "(Err)");
  // IsDirectionWord depends on the side: 进 is accepted for Red but not for Black, while 退 is
  // accepted for Black.
  EXPECT_TRUE(IsDirectionWord(RED, Gbk(u8"进")));
  EXPECT_TRUE(IsDirectionWord(BLACK, Gbk(u8"退")));
  EXPECT_FALSE(IsDirectionWord(BLACK, Gbk(u8"进")));
}

TEST(ChineseNotation, PrincipalVariation) {
  CPosition pos = FromFen(kStartFen);
  // null passes the turn and writes no text, so h9g7 is then read as Black's reply. A space
  // follows every rendered move.
  EXPECT_EQ(PvToChinese(pos, "h2e2 null h9g7"), Gbk(u8"炮二平五 马８进７ "));
  // Rendering stops at the first illegal move (e2e9) or unreadable token (zz) and drops the rest.
  EXPECT_EQ(PvToChinese(pos, "h2e2 h9g7 e2e9 a0a1"), Gbk(u8"炮二平五 马８进７ "));
  EXPECT_EQ(PvToChinese(pos, "h2e2 h9g7 zz"), Gbk(u8"炮二平五 马８进７ "));
  std::string line;
  // Thirty repeats of four horse moves make 120 moves. The output stops at 100 moves of 9 bytes
  // each: four two-byte GBK characters plus a space.
  for (int i = 0; i < 30; ++i) line += "h0g2 h9g7 g2h0 g7h9 ";
  std::string text = PvToChinese(pos, line);
  EXPECT_EQ(text.size(), 100u * 9);
}

TEST(ChineseNotation, RoundTripsOverRandomGames) {
  // A fixed seed keeps the games repeatable.
  std::mt19937 rng(7);
  int checked = 0;
  for (int game = 0; game < 300; ++game) {
    CPosition pos = FromFen(kStartFen);
    // The vector is sized before play, so each ply's state record keeps its address while later
    // plies are played.
    std::vector<CStateInfo> states(200);
    for (int ply = 0; ply < 200; ++ply) {
      MoveEntry moves[MAX_MOVES];
      MoveEntry* end = pos.GenerateLegalMoves(moves);
      // With no legal moves the game ends early.
      if (end == moves) break;
      for (MoveEntry* e = moves; e != end; ++e) {
        Move m = e->move;
        EXPECT_EQ(MoveFromIccs(MoveToIccs(m)), m);
        // With four or five pawns on a file only the front, second and rear one have a text of their own.
        Piece pc = pos.PieceOn(FromSquare(m));
        if (TypeOf(pc) == PAWN && PopCount128(pos.Pieces(ColorOf(pc), PAWN) & BB_FILE[FileOf(FromSquare(m))]) > 3)
          continue;
        std::string text = MoveToChinese(pos, m);
        // Every written move is four two-byte GBK characters, so 8 bytes.
        ASSERT_EQ(text.size(), 8u) << pos.GetFen() << " " << MoveToIccs(m);
        ASSERT_EQ(ChineseToMove(pos, text), m) << pos.GetFen() << " " << MoveToIccs(m);
        ++checked;
      }
      // Prefer captures and pawn moves so that files fill with pawns and material thins out.
      MoveEntry* pick = moves + rng() % (end - moves);
      for (MoveEntry* e = moves; e != end; ++e)
        if (pos.PieceOn(ToSquare(e->move)) != EMPTY && rng() % 2) pick = e;
      DoLegalMove(pos, pick->move, states[ply]);
    }
  }
  // This ensures the games ran long enough to test the reader on many positions.
  EXPECT_GT(checked, 100000);
}
