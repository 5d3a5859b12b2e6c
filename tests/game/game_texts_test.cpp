/*
 * Checks the text helpers around a game record. It covers the UCCI position string, the main-line
 * lists and the opening-classifier string. It also covers coordinate and Chinese move texts,
 * legality at the current node, result codes, and the GBK/UTF-8 conversion of comments. Each case
 * builds its tree with Play and places the cursor with Back.
 */
#include "game_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "game_builder.h"

namespace {
const std::string kStart(kStartFen);
}

TEST(UcciPosition, StartsAtTheLastCapture) {
  struct Case {
    std::string moves;
    int back;
    std::string text;
  } cases[] = {
      {"", 0, kStart},
      {"h2e2 h9g7", 0, kStart + " moves h2e2 h9g7 "},
      {"h2e2 h9g7", 1, kStart + " moves h2e2 "},
      {"h2e2 h9g7 e2e6", 0, "rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 1"},
      {"h2e2 h9g7 e2e6 g7e6 h0g2", 0,
       "rnbakab1r/9/1c5c1/p1p1n1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR w - - 0 1 moves h0g2 "},
      {"h2e2 h9g7 e2e6 g7e6 h0g2", 2, "rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 1"},
  };
  // The text starts from the last capture on the path to Current. After e2e6 g7e6 h0g2 it is the
  // g7e6 node's FEN followed by h0g2; after Back(2) Current is the e2e6 capture itself, so its FEN
  // stands alone. Each move is followed by a blank, and with no capture the text starts from the
  // root FEN.
  for (const Case& c : cases) {
    CGameChess game;
    Play(game, game.root, c.moves);
    game.Back(c.back);
    EXPECT_EQ(GameGetUcciPosition(game), c.text) << c.moves;
  }
  CGameChess setUp;
  ASSERT_TRUE(setUp.LoadUcciLine("3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1 moves e0e1"));
  EXPECT_EQ(GameGetUcciPosition(setUp), "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1 moves e0e1 ");
}

TEST(MainLineTexts, ListTheMainLineWithIndexesAndComments) {
  CGameChess game;
  Play(game, game.root, "c3c4");
  CMoveNode& h2e2 = Play(game, game.root, "h2e2");
  h2e2.weight = 1;
  h2e2.comment = "central";
  Play(game, h2e2, "h9g7");

  std::vector<MainLinePair> pairs{{"kept", ""}};
  // GetMainLine appends one pair per main-line move after the existing entries and returns the
  // move count. h2e2 beats c3c4 to the main line by weight.
  EXPECT_EQ(game.GetMainLine(pairs), 2);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[1].move, "h2e2");
  EXPECT_EQ(pairs[1].comment, "central");
  EXPECT_EQ(pairs[2].move, "h9g7");

  std::vector<MainLineEntry> entries;
  EXPECT_EQ(game.GetMainLineEntries(entries), 2);
  ASSERT_EQ(entries.size(), 2u);
  // index is the node number: c3c4 was created first, so h2e2 is 2 and h9g7 is 3.
  EXPECT_EQ(entries[0].index, 2);
  EXPECT_EQ(entries[0].node, &h2e2);
  EXPECT_EQ(entries[1].index, 3);
  EXPECT_EQ(entries[1].comment, "");

  CGameChess empty;
  EXPECT_EQ(empty.GetMainLine(pairs), 0);
  EXPECT_EQ(empty.GetMainLineEntries(entries), 0);
}

TEST(MainLineTexts, OpeningClassifierWantsLetterCodesFromTheStandardStart) {
  CGameChess game;
  EXPECT_EQ(GameGetMainLineForEcco(game), "");
  Play(game, game.root, "h2e2 h9g7");
  Play(game, game.root, "c3c4");
  // Only the main line h2e2 h9g7 is coded; c3c4 is a later root child of equal weight.
  EXPECT_EQ(GameGetMainLineForEcco(game), "C2.5N8+7");

  CGameChess setUp;
  ASSERT_TRUE(setUp.LoadUcciLine("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1 moves h9g7"));
  // The set-up is the standard board with black to move, and it yields an empty text.
  EXPECT_EQ(GameGetMainLineForEcco(setUp), "");
}

TEST(MoveTexts, CoordinateAndChinese) {
  CGameChess game;
  CMoveNode& h2e2 = Play(game, game.root, "h2e2");
  EXPECT_EQ(h2e2.GetMoveText(), "h2e2");
  EXPECT_EQ(h2e2.GetMoveTextChinese(), "\xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5");  // 炮二平五
  EXPECT_EQ(game.root.GetMoveText(), "(none)");
  EXPECT_EQ(game.root.GetMoveTextChinese(), "");
}

TEST(MoveTexts, LegalityAtTheCurrentNode) {
  CGameChess game;
  EXPECT_TRUE(GameIsLegalMove(game, MoveFromIccs("h2e2")));
  // Legality is judged at the current node, so black's horse move is refused while red is to move.
  EXPECT_FALSE(GameIsLegalMove(game, MoveFromIccs("h9g7")));
  Play(game, game.root, "h2e2");
  EXPECT_TRUE(GameIsLegalMove(game, MoveFromIccs("h9g7")));
  EXPECT_FALSE(GameIsLegalMove(game, MOVE_NONE));
  game.Back(1);
  EXPECT_TRUE(GameIsLegalMove(game, MoveFromIccs("h2e2")));
}

TEST(ResultTexts, CodesAndTexts) {
  struct Case {
    const char* text;
    GameResult code;
  } cases[] = {{"1-0", RESULT_RED_WINS}, {"0-1", RESULT_BLACK_WINS}, {"1/2-1/2", RESULT_DRAW}, {"*", RESULT_NONE},
               {"", RESULT_NONE},        {"1/2-1/2 ", RESULT_NONE},  {"1-0\n", RESULT_NONE},   {"draw", RESULT_NONE}};
  // Texts must match exactly: a trailing blank or line break gives RESULT_NONE, and any code
  // outside the three results prints as *.
  for (const Case& c : cases) EXPECT_EQ(ResultTextToCode(c.text), c.code) << c.text;
  EXPECT_EQ(ResultCodeToText(RESULT_RED_WINS), "1-0");
  EXPECT_EQ(ResultCodeToText(RESULT_BLACK_WINS), "0-1");
  EXPECT_EQ(ResultCodeToText(RESULT_DRAW), "1/2-1/2");
  for (int other : {3, 4, -1, 1000}) EXPECT_EQ(ResultCodeToText(GameResult(other)), "*") << other;
}

TEST(CommentTexts, TheWindowsSeeGbkTheRecordKeepsUtf8) {
  const std::string gbk = "\xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5\r\nok";  // 炮二平五
  const std::string utf8 = "\xE7\x82\xAE\xE4\xBA\x8C\xE5\xB9\xB3\xE4\xBA\x94\r\nok";
  CGameChess game;
  EXPECT_EQ(GameGetCommentGbk(game), "");
  // These functions act on the current node: once Play has moved it to h2e2, the later set call
  // writes node's comment. An empty GBK text leaves the comment unchanged, and a stored text that
  // is not valid UTF-8 reads back as empty.
  GameSetCommentFromGbk(game, gbk);
  EXPECT_EQ(game.root.comment, utf8);
  EXPECT_EQ(GameGetCommentGbk(game), gbk);
  GameSetCommentFromGbk(game, "");
  EXPECT_EQ(game.root.comment, utf8);

  CMoveNode& node = Play(game, game.root, "h2e2");
  NodeSetCommentFromGbk("a\xC5\xDA", node);
  EXPECT_EQ(node.comment, "a\xE7\x82\xAE");
  EXPECT_EQ(game.root.comment, utf8);
  // Bytes that are no GBK are dropped rather than failing the whole text.
  GameSetCommentFromGbk(game, "x\xFFy");
  EXPECT_EQ(node.comment, "xy");
  node.comment = "\xFF";
  EXPECT_EQ(GameGetCommentGbk(game), "");
}
