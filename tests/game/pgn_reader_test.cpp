/*
 * Checks LoadPgnGame on real shared files and on short texts. ReadPgn turns each UTF-8 text into
 * GBK, writes it to a temporary directory and loads it. Results are compared through Utf8 and Gbk,
 * since names, moves and comments stay in GBK in the record. The checks cover tag parsing, move
 * and comment tokens, and the codes returned on failure. They also cover the token predicates that
 * decide where moves end.
 */
#include "pgn_reader.h"

#include <gtest/gtest.h>

#include "game_lines.h"
#include "temp_program_dir.h"

namespace {

// Reads a PGN text written in UTF-8 (moves and comments become GBK, as in the files).
int ReadPgn(const std::string& utf8, CGameChess& game) {
  // LoadPgnGame reads the written file; 0 means success.
  TempProgramDir dir;
  return LoadPgnGame(dir.Write("game.pgn", Gbk(utf8)), game);
}

std::string MainLineText(const CGameChess& game) {
  std::string text;
  for (const std::string& move : ChineseMainLine(game)) text += (text.empty() ? "" : ",") + move;
  return text;
}

}  // namespace

TEST(PgnRealFiles, TagsWithEmptyValuesAndNoFenStartFromTheStandardPosition) {
  CGameChess game;
  ASSERT_EQ(LoadPgnGame(SharedFile("pgn/test.pgn"), game), 0);
  EXPECT_EQ(game.GetRootFen(), START_FEN);
  // Header names keep the GBK bytes read from the file, so they are converted before comparing.
  EXPECT_EQ(Utf8(game.header.red), "象棋巫师(大师)");
  EXPECT_EQ(Utf8(game.header.black), "象棋爱好者");
  EXPECT_EQ(game.header.result, RESULT_NONE);
  EXPECT_EQ(GetMainLineLength(game.root), 25);
  EXPECT_EQ(ChineseMainLine(game).front(), "炮二平五");
  EXPECT_EQ(ChineseMainLine(game).back(), "炮五进三");
  // After loading, both cursors stand on the end of the main line, 25 plies in.
  EXPECT_EQ(game.Current(), game.Last());
  EXPECT_EQ(game.Current()->state.plyCount, 25);
}

TEST(PgnRealFiles, FenWithoutCountersAndAMoveALine) {
  CGameChess game;
  ASSERT_EQ(LoadPgnGame(SharedFile("pgn/endgame_test.pgn"), game), 0);
  EXPECT_EQ(game.GetRootFen(), "3aka3/2c1n4/4bP3/9/4N4/9/9/9/9/4K4 w - - 0 1");
  EXPECT_EQ(game.header.date, "2024-08-26");
  EXPECT_EQ(game.header.red, "RRR");
  EXPECT_EQ(GetMainLineLength(game.root), 25);
}

TEST(PgnText, TagsAndMainLine) {
  const std::string fen = "[FEN \"3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1\"]\n";
  struct Case {
    std::string name;
    std::string text;
    std::string event;
    std::string moves;
  } cases[] = {
      {"quoted value", "[Event \"Final\"]\n1. 炮二平五", "Final", "炮二平五"},
      {"empty values do not end the tags", "[Event \"\"]\n[Round \" \"]\n[Event \"Cup\"]\n1. 炮二平五", "Cup",
       "炮二平五"},
      {"blank lines between tags", "[Site \"x\"]\r\n\r\n\n[Event \"Cup\"]\n1. 炮二平五", "Cup", "炮二平五"},
      {"a move line ends the tags", "[Site \"x\"]\n1. 炮二平五\n[Event \"Cup\"]", "", "炮二平五"},
      {"a name in any case", "[EVENT \"Cup\"]\n1. 炮二平五", "Cup", "炮二平五"},
      {"no moves", "[Event \"Cup\"]\n", "Cup", ""},
      {"moves start after the tags", fen + "[Event \"Cup 1. round\"]\n1. 帅五进一", "Cup 1. round", "帅五进一"},
      {"move numbers are skipped", "1. 炮二平五 马８进７ 2. 马二进三", "", "炮二平五,马８进７,马二进三"},
      {"a result ends the moves", "1. 炮二平五 1/2-1/2 马８进７", "", "炮二平五"},
      {"0. is no move number", "1. 炮二平五 0. 马８进７", "", "炮二平五"},
      {"an illegal move ends the moves", "1. 炮二平五 炮２进９ 2. 马二进三", "", "炮二平五"},
      {"a word that is no move ends them", "1. 炮二平五 xyz 马８进７", "", "炮二平五"},
  };
  // Each case reads into a fresh record. When a tag is never read, event stays empty. A refused or
  // unknown move token ends the move list, while the read still returns 0.
  for (const Case& c : cases) {
    CGameChess game;
    ASSERT_EQ(ReadPgn(c.text, game), 0) << c.name;
    EXPECT_EQ(game.header.event, c.event) << c.name;
    EXPECT_EQ(MainLineText(game), c.moves) << c.name;
  }
}

TEST(PgnText, TagValuesAreKeptAsGbkAndTheResultIsCoded) {
  CGameChess game;
  ASSERT_EQ(ReadPgn("[Red \"许银川\"]\n[Black \"吕钦\"]\n[Result \"0-1\"]\n[Annotator \"评\"]\n", game), 0);
  EXPECT_EQ(game.header.red, Gbk("许银川"));
  EXPECT_EQ(game.header.black, Gbk("吕钦"));
  EXPECT_EQ(game.header.annotator, Gbk("评"));
  // Tag values keep their GBK bytes; only the result tag is turned into a code.
  EXPECT_EQ(game.header.result, RESULT_BLACK_WINS);
}

TEST(PgnText, Comments) {
  struct Case {
    std::string name;
    std::string text;
    std::string rootComment;
    std::string moveComment;  // of the first move
    int moves;
  } cases[] = {
      {"over several tokens", "1. 炮二平五 { 中炮 开局 } 马８进７", "", "中炮 开局", 2},
      {"one token", "1. 炮二平五 {中炮} 马８进７", "", "中炮", 2},
      {"the second replaces the first", "1. 炮二平五 {一} {二} 马８进７", "", "二", 2},
      {"a game comment before the first move", "[Event \"x\"]\n{ 对局 }\n1. 炮二平五", " 对局 ", "", 1},
      {"an unclosed comment swallows the rest", "1. 炮二平五 {未完 马８进７", "", "", 1},
  };
  for (const Case& c : cases) {
    CGameChess game;
    ASSERT_EQ(ReadPgn(c.text, game), 0) << c.name;
    // A move comment loses its outer blanks while the game comment keeps them. An unclosed brace
    // leaves the first move without a comment and drops each move after it.
    EXPECT_EQ(game.root.comment, c.rootComment) << c.name;
    ASSERT_EQ(GetMainLineLength(game.root), c.moves) << c.name;
    EXPECT_EQ(game.root.children[0]->comment, c.moveComment) << c.name;
  }
}

TEST(PgnText, FailuresLeaveTheGameAsItWas) {
  struct Case {
    std::string name;
    std::string text;
    int result;
  } cases[] = {
      {"empty text", "", -10},
      {"only line breaks", "\r\n\n", -10000},
      {"invalid FEN", "[FEN \"9/9/9/9/9/9/9/9/9/9 w\"]\n1. 炮二平五", -1000},
      {"unclosed game comment", "[Event \"x\"]\n{ no end\n1. 炮二平五", -1000},
      {"closing brace before the game comment", "[Event \"x\"]\n} {x\n1. 炮二平五", -1000},
  };
  for (const Case& c : cases) {
    CGameChess game;
    ASSERT_EQ(ReadPgn("[Event \"Old\"]\n1. 炮二平五 马８进７", game), 0);
    // Each failure returns its own code: -10 for an empty or missing file, -10000 for only line
    // breaks, and -1000 for a bad FEN or game comment. The header and moves loaded earlier stay in
    // place.
    EXPECT_EQ(ReadPgn(c.text, game), c.result) << c.name;
    EXPECT_EQ(game.header.event, "Old") << c.name;
    EXPECT_EQ(MainLineText(game), "炮二平五,马８进７") << c.name;
  }
  CGameChess game;
  EXPECT_EQ(LoadPgnGame(std::filesystem::path(XQ_SHARED_DIR) / "no such file.pgn", game), -10);
}

TEST(PgnTokens, ResultsAndMoveNumbers) {
  for (std::string token : {"1-0", "0-1", "1/2-1/2", "*"}) EXPECT_TRUE(IsResultToken(token)) << token;
  for (std::string token : {"1-0 ", "", "1/2", "**"}) EXPECT_FALSE(IsResultToken(token)) << token;
  // A move number is digits and one trailing dot with a value other than zero, so 01. passes and
  // 00. does not. A result token must equal one of the four results exactly.
  for (std::string token : {"1.", "12.", "01."}) EXPECT_TRUE(IsMoveNumberToken(token)) << token;
  for (std::string token : {"0.", "00.", ".", "1", "1..", "a.", "-1.", "1.2"})
    EXPECT_FALSE(IsMoveNumberToken(token)) << token;
}
