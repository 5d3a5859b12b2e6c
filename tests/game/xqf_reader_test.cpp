/*
 * Tests the XQF reader at two levels: LoadXqfGame, which turns a file into a CGameChess, and
 * CXQFFile, which reads headers and records. Real files from the shared data are checked against
 * known lines and against the number of records the low-level reader builds. Fixtures written with
 * XqfFile cover each version, header texts, refused moves, very deep trees, record limits, damaged
 * bodies, and refused files that must leave the previous game untouched. Header sanity rules and
 * the reader's HRESULT codes are checked last.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "byte_writer.h"
#include "game_builder.h"
#include "game_lines.h"
#include "temp_program_dir.h"
#include "xqf_import.h"
#include "xqf_writer.h"

namespace {

// Number of records in the tree the reader builds from a file.
int CountRecords(const std::filesystem::path& path) {
  // Walks the reader's own record tree through its child and nextSibling links with an explicit
  // stack, so that deep files do not recurse; it returns -1 when Load gives no record.
  CXQFFile reader;
  const XqfGameRecord* record = reader.Load(path);
  if (!record) return -1;
  int count = 0;
  std::vector<const XqfNode*> due{record->rootNode};
  while (!due.empty()) {
    const XqfNode* n = due.back();
    due.pop_back();
    // Null links are pushed and skipped here, so the pushes need no test of their own.
    if (!n) continue;
    ++count;
    due.push_back(n->child);
    due.push_back(n->nextSibling);
  }
  return count;
}

int CountNodes(const CMoveNode& node) {
  // The root is counted too, matching CountRecords, which counts the root record.
  int count = 1;
  for (const CMoveNode* child : node.children) count += CountNodes(*child);
  return count;
}

// A game without moves in a file of the given version.
std::string VersionFile(std::uint8_t version) {
  XqfFixture fixture;
  // Only the version differs from the default fixture, so a refusal can come only from the version
  // byte.
  fixture.version = version;
  fixture.records = XqfLine({});
  return XqfFile(fixture);
}

// Loads a written fixture through a file.
int LoadFixture(const std::string& bytes, CGameChess& game) {
  TempProgramDir dir;
  return LoadXqfGame(dir.Write("game.xqf", bytes), game);
}

}  // namespace

TEST(XqfRealFiles, GiveTheirLinesInChineseNotation) {
  struct Case {
    std::string file;
    std::vector<std::string> lines;
  } cases[] = {
      {"test_5_variations.xqf",
       {"炮二平五,炮８平５,马二进三,马８进７,兵三进一,车９平８",
        "炮二平五,炮８平５,马二进三,马８进７,车一平二,车９进１,车二进六,车９平４",
        "炮二平五,炮８平５,马二进三,马８进７,车一平二,卒７进１,兵七进一,车９进１",
        "炮二平五,炮８平５,马二进三,马８进７,车一进一,车９平８,车一平六,马２进３,马八进七,卒３进１",
        "炮二平六,马８进７,马二进三,车９平８,车一平二"}},
      {"game_varations.xqf",
       {"炮二平五,炮８平５,马二进三,马８进７,车一平二,车９进１,马八进七,马２进３",
        "炮二平五,炮８平５,马二进三,马８进７,车一平二,车９进１,兵三进一,卒３进１",
        "炮二平五,炮８平５,马二进三,马８进７,车一平二,车９进１,兵七进一,车９平４",
        "炮二平五,炮８平５,马二进三,马８进７,车一平二,车９进１,马八进九,马２进３",
        "炮二平五,马８进７,马二进三,卒７进１,车一平二,车９平８,兵七进一,马２进３",
        "炮二平五,马８进７,马二进三,卒７进１,车一平二,炮２平５,车二进六,马２进３"}},
  };
  for (const Case& c : cases) {
    CGameChess game;
    ASSERT_EQ(LoadXqfGame(SharedFile("xqf/" + c.file), game), 0) << c.file;
    // Both files start from the usual position.
    EXPECT_EQ(game.GetRootFen(), START_FEN) << c.file;
    EXPECT_EQ(ChineseLines(game), c.lines) << c.file;
    // Equal counts mean that no record was refused or dropped.
    EXPECT_EQ(CountNodes(game.root), CountRecords(SharedFile("xqf/" + c.file))) << c.file;
  }
}

TEST(XqfRealFiles, KeyedVersion16GivesItsPositionAndMainLine) {
  // The first line holds the fen, and each following line gives one move, its first word; the last
  // word read is the result and is dropped.
  std::ifstream expected(SharedFile("xqf/ucci_test1_moves.txt"));
  std::string fen;
  std::getline(expected, fen);
  std::vector<std::string> moves;
  for (std::string line; std::getline(expected, line);) {
    std::istringstream words(line);
    if (std::string move; words >> move) moves.push_back(move);
  }
  ASSERT_FALSE(moves.empty());
  moves.pop_back();  // the result
  CGameChess game;
  ASSERT_EQ(LoadXqfGame(SharedFile("xqf/ucci_test1.xqf"), game), 0);
  // The expected fen lacks the last four fields, which the loaded root fen carries as " - - 0 1".
  EXPECT_EQ(game.GetRootFen(), fen + " - - 0 1");
  EXPECT_EQ(ChineseMainLine(game), moves);
}

TEST(XqfRealFiles, OneLineWithEveryMoveLegal) {
  CGameChess game;
  ASSERT_EQ(LoadXqfGame(SharedFile("xqf/game_test.xqf"), game), 0);
  // One line only: the game has no side lines.
  EXPECT_EQ(ChineseLines(game).size(), 1u);
  EXPECT_EQ(CountNodes(game.root), CountRecords(SharedFile("xqf/game_test.xqf")));
  EXPECT_GT(GetMainLineLength(game.root), 0);
}

TEST(XqfRealFiles, HeaderAndRootOnlyGiveNoMoves) {
  for (std::string file : {"EmptyTest.xqf", "NoMove.xqf"}) {
    CGameChess game;
    ASSERT_EQ(LoadXqfGame(SharedFile("xqf/" + file), game), 0) << file;
    EXPECT_TRUE(game.root.children.empty()) << file;
  }
}

TEST(XqfRealFiles, OldVersionsKeepTheirRecordsAlignedAfterComments) {
  // Version 10 with a long root comment, version 12 with scrambled squares: every record
  // becomes a move of one game.
  struct Case {
    std::string file;
    std::string red, black, annotator;
    int moves;
  } cases[] = {
      {"BadMoveTest1.xqf", "砍瓜切菜", "金松擂台", "赵德志", 43},
      {"BadMoveTest2.xqf", "林糟霖", "郑国庆", "", 35},
  };
  for (const Case& c : cases) {
    CGameChess game;
    ASSERT_EQ(LoadXqfGame(SharedFile("xqf/" + c.file), game), 0) << c.file;
    // Every record became a node, so neither the long comment nor the scrambled squares shifted
    // the records after them.
    EXPECT_EQ(CountNodes(game.root), CountRecords(SharedFile("xqf/" + c.file))) << c.file;
    EXPECT_EQ(GetMainLineLength(game.root), c.moves) << c.file;
    EXPECT_EQ(Utf8(game.header.red), c.red) << c.file;
    EXPECT_EQ(Utf8(game.header.black), c.black) << c.file;
    EXPECT_EQ(Utf8(game.header.annotator), c.annotator) << c.file;
  }
  CGameChess game;
  ASSERT_EQ(LoadXqfGame(SharedFile("xqf/BadMoveTest1.xqf"), game), 0);
  // The root comment and the other header texts are checked on the first file only.
  EXPECT_TRUE(game.root.comment.starts_with("欢迎加入中国象棋网！")) << game.root.comment;
  EXPECT_EQ(Utf8(game.header.event), "金松擂台");
  EXPECT_EQ(Utf8(game.header.date), "1999年3月6日");
  EXPECT_EQ(game.header.site, "bj.cchess.com");
}

TEST(XqfRealFiles, IllegalMovesEndTheirLinesOnly) {
  CGameChess game;
  ASSERT_EQ(LoadXqfGame(SharedFile("xqf/BadMoveTest3.xqf"), game), 0);
  // Fewer nodes than records: the illegal moves and the records below them are dropped, while the
  // main line keeps its legal start.
  EXPECT_LT(CountNodes(game.root), CountRecords(SharedFile("xqf/BadMoveTest3.xqf")));
  EXPECT_GT(GetMainLineLength(game.root), 0);
}

TEST(XqfFixtures, EveryVersionReadsTreeCommentsAndHeader) {
  // Root, then 炮二平五 with two replies (the first written is the main line), then a reply
  // to the first of them.
  std::vector<XqfRecord> records = {
      XqfRoot(true, Gbk("开局")),
      XqfMove("h2e2", true, false, Gbk("中炮")),
      XqfMove("h9g7", true, true),
      XqfMove("h0g2"),
      XqfMove("b9c7", false, false, Gbk("屏风马")),
  };
  // Each of these versions must give the same tree, texts and cursor from the same records.
  for (std::uint8_t version : {0, 10, 11, 12, 16, 17, 18}) {
    XqfFixture fixture;
    fixture.version = version;
    fixture.red = Gbk("红方");
    fixture.black = Gbk("黑方");
    fixture.annotator = Gbk("评注");
    fixture.records = records;
    CGameChess game;
    ASSERT_EQ(LoadFixture(XqfFile(fixture), game), 0) << int(version);
    EXPECT_EQ(ChineseLines(game), (std::vector<std::string>{"炮二平五,马８进７,马二进三", "炮二平五,马２进３"}))
        << int(version);
    EXPECT_EQ(game.root.comment, "开局") << int(version);
    ASSERT_EQ(game.root.children.size(), 1u);
    // h9g7, the first reply written, is child 0 and the main line; b9c7, with its comment, is
    // child 1.
    const CMoveNode& cannon = *game.root.children[0];
    EXPECT_EQ(cannon.comment, "中炮") << int(version);
    EXPECT_EQ(cannon.children[1]->comment, "屏风马") << int(version);
    EXPECT_EQ(Utf8(game.header.red), "红方");
    EXPECT_EQ(Utf8(game.header.black), "黑方");
    EXPECT_EQ(Utf8(game.header.annotator), "评注");
    // The cursors end on the main line's last move.
    EXPECT_EQ(game.Current(), game.root.children[0]->children[0]->children[0]);
  }
}

TEST(XqfFixtures, HeaderTextsEndAtTheirLengthOrAZeroByte) {
  XqfFixture fixture;
  fixture.event = "Cup";
  fixture.red = "Li";
  fixture.black = "Wang";
  fixture.annotator = "Zhao";
  fixture.records = XqfLine({});
  std::string file = XqfFile(fixture);
  file.replace(325, 4, "XXXX");  // bytes after the black player's text
  file.replace(469, 4, "YYYY");  // and after the annotator's
  file.replace(212, 3, "!!!");   // the event's zero byte gone: it runs to the next zero
  CGameChess game;
  // Black and annotator keep their texts although the bytes after them changed; the event, now
  // without its ending zero, takes in the three '!' bytes.
  ASSERT_EQ(LoadFixture(file, game), 0);
  EXPECT_EQ(game.header.black, "Wang");
  EXPECT_EQ(game.header.annotator, "Zhao");
  EXPECT_EQ(game.header.event, "Cup!!!");
  EXPECT_EQ(game.header.red, "Li");
}

TEST(XqfFixtures, BlackMovesFirstWhenTheFirstMoveIsBlack) {
  XqfFixture fixture;
  // Black is to move, and the first record is a black pawn move; the root fen keeps " b ".
  fixture.fen = "3k5/9/9/9/9/9/9/9/3p5/4K4 b - - 0 1";
  fixture.records = XqfLine({"d1c1"});
  CGameChess game;
  ASSERT_EQ(LoadFixture(XqfFile(fixture), game), 0);
  EXPECT_EQ(game.GetRootFen(), "3k5/9/9/9/9/9/9/9/3p5/4K4 b - - 0 1");
  EXPECT_EQ(GetMainLineLength(game.root), 1);
}

TEST(XqfFixtures, PieceCodesOffTheBoardLeaveThePieceOut) {
  XqfFixture fixture;
  fixture.version = 10;
  fixture.records = XqfLine({"h2e2"});
  std::string file = XqfFile(fixture);
  // With the code set to 95, the pawn is off the board: the expected fen shows 2P1P1P1P where the
  // start has P1P1P1P1P.
  file[16 + 11] = 95;  // red's first pawn
  CGameChess game;
  ASSERT_EQ(LoadFixture(file, game), 0);
  EXPECT_EQ(game.GetRootFen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/2P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
}

TEST(XqfFixtures, ARefusedMoveDropsItsSubtreeButNotItsSiblings) {
  XqfFixture fixture;
  // Read depth first: a0a5 is refused and its reply h9g7 goes with it, while its siblings b2e2 and
  // h0g2 stay as root moves; the record without a move is dropped together with its child.
  fixture.records = {
      XqfRoot(true),
      XqfMove("a0a5", true, true),  // illegal, with a child
      XqfMove("h9g7"),
      XqfMove("b2e2", false, true),
      XqfCodes(95, 0, true, true),  // no move: skipped with its child
      XqfMove("h9g7"),
      XqfMove("h0g2"),
  };
  CGameChess game;
  ASSERT_EQ(LoadFixture(XqfFile(fixture), game), 0);
  EXPECT_EQ(ChineseLines(game), (std::vector<std::string>{"炮八平五", "马二进三"}));
}

TEST(XqfFixtures, DeepTreesAreReadWithoutRecursion) {
  // Horses back and forth: a line far deeper than any call stack would hold.
  const std::vector<std::string> cycle = {"h0g2", "h9g7", "g2h0", "g7h9"};
  std::vector<std::string> moves;
  // The horses return to the start every four moves, so each of the 20000 moves stays legal.
  for (int i = 0; i < 20000; ++i) moves.push_back(cycle[i % 4]);
  XqfFixture fixture;
  fixture.records = XqfLine(moves);
  // Below the legal line, a chain of records whose moves are refused: only the reader
  // walks them.
  fixture.records.back().child = true;
  fixture.records.insert(fixture.records.end(), 200000, XqfCodes(0, 0, true));
  fixture.records.back().child = false;
  CGameChess game;
  ASSERT_EQ(LoadFixture(XqfFile(fixture), game), 0);
  // The main line keeps exactly the 20000 legal moves.
  EXPECT_EQ(GetMainLineLength(game.root), 20000);
}

TEST(XqfFixtures, FilesWithMoreRecordsThanAGameMayHaveNodesAreRefused) {
  // Four bytes a record: the reader holds each one, whatever it becomes in the game.
  XqfFixture fixture;
  fixture.records = {XqfRoot(true)};
  // The root plus MAX_GAME_NODES + 1 records is one record too many; -10 is returned, and the c3c4
  // game stays.
  fixture.records.insert(fixture.records.end(), static_cast<std::size_t>(MAX_GAME_NODES) + 1, XqfCodes(0, 0, true));
  const std::string file = XqfFile(fixture);
  CGameChess game;
  Play(game, game.root, "c3c4");
  EXPECT_EQ(LoadFixture(file, game), -10);
  EXPECT_EQ(PathOf(*game.Current()), "c3c4");
  // Without its last record the file holds as many moves as a game may have nodes.
  EXPECT_EQ(LoadFixture(file.substr(0, file.size() - 4), game), 0);
  EXPECT_TRUE(game.root.children.empty());
}

TEST(XqfFixtures, DamagedBodiesKeepTheRecordsBeforeTheDamage) {
  XqfFixture fixture;
  fixture.records = XqfLine({"h2e2", "h9g7", "h0g2"});
  fixture.records[2].comment = "abc";
  const std::string file = XqfFile(fixture);
  const std::size_t bodyEnd = file.size();
  std::string hugeComment = file;
  StoreUInt32(hugeComment, 1024 + 8 + 4, 0x7FFFFFFF);  // the comment length of the 2nd move
  std::string negativeComment = file;
  StoreUInt32(negativeComment, 1024 + 8 + 4, 0xFFFFFF00);
  struct Case {
    std::string name;
    std::string bytes;
    int moves;
  } cases[] = {
      {"header only", file.substr(0, 1024), 0},
      {"root cut short", file.substr(0, 1026), 0},
      {"inside the comment", file.substr(0, bodyEnd - 6), 1},
      {"last record cut short", file.substr(0, bodyEnd - 2), 2},
      {"comment longer than the file", hugeComment, 1},
      // A negative length reads no comment; the text then passes for records that are refused.
      {"negative comment length", negativeComment, 2},
  };
  for (const Case& c : cases) {
    CGameChess game;
    // Damage is not an error: every case loads with 0, and the start position comes from the
    // intact header.
    ASSERT_EQ(LoadFixture(c.bytes, game), 0) << c.name;
    EXPECT_EQ(game.GetRootFen(), START_FEN) << c.name;
    EXPECT_EQ(GetMainLineLength(game.root), c.moves) << c.name;
  }
}

TEST(XqfFixtures, RefusedFilesLeaveTheGameAsItWas) {
  XqfFixture good;
  good.red = "Li";
  good.records = XqfLine({"h2e2", "h9g7"});
  std::string wrongMagic = XqfFile(good);
  wrongMagic[1] = 'R';
  std::string wrongChecksum = XqfFile(good);
  // The key bytes no longer sum as the sanity check needs.
  wrongChecksum[12] = 1;
  XqfFixture noKing;
  noKing.fen = "9/9/9/9/9/9/9/9/9/4K4 w - - 0 1";
  noKing.records = XqfLine({"e0e1"});
  struct Case {
    std::string name;
    std::string bytes;
    int result;
  } cases[] = {
      {"version 19", VersionFile(19), -10},
      {"wrong magic", wrongMagic, -10},
      {"key bytes not adding up", wrongChecksum, -10},
      {"header cut short", XqfFile(good).substr(0, 1000), -10},
      {"no black king", XqfFile(noKing), -1000},
  };
  for (const Case& c : cases) {
    CGameChess game;
    ASSERT_EQ(LoadFixture(XqfFile(good), game), 0);
    CMoveNode* before = game.Current();
    // Each refusal leaves the red name, the two moves and the current node as they were.
    EXPECT_EQ(LoadFixture(c.bytes, game), c.result) << c.name;
    EXPECT_EQ(game.header.red, "Li") << c.name;
    EXPECT_EQ(GetMainLineLength(game.root), 2) << c.name;
    EXPECT_EQ(game.Current(), before) << c.name;
  }
  CGameChess game;
  // A missing file gives -10, like a refused header.
  EXPECT_EQ(LoadXqfGame(std::filesystem::path(XQ_SHARED_DIR) / "no such file.xqf", game), -10);
}

TEST(XqfHeader, SanityNeedsAKnownVersionAndKeyBytesAddingUpTo256) {
  struct Case {
    std::uint8_t version;
    std::array<std::uint8_t, 4> keys;
    bool sane;
  } cases[] = {
      {18, {0, 0, 0, 0}, true},  {18, {1, 2, 3, 250}, true},  {0, {0, 0, 0, 0}, true},
      {19, {0, 0, 0, 0}, false}, {18, {1, 2, 3, 251}, false},
  };
  for (const Case& c : cases) {
    XqfHeader header{};
    header[2] = c.version;
    std::copy(c.keys.begin(), c.keys.end(), header.begin() + 12);
    EXPECT_EQ(IsXqfHeaderSane(header), c.sane) << int(c.version) << " " << int(c.keys[3]);
  }
}

TEST(XqfHeader, ReaderReportsItsErrors) {
  TempProgramDir dir;
  std::filesystem::path path = dir.Write("game.xqf", VersionFile(18));
  std::filesystem::path bad = dir.Write("bad.xqf", VersionFile(19));
  CXQFFile reader;
  XqfHeader header;
  std::array<std::uint8_t, 4> four;
  std::int32_t length;
  // Before Open succeeds, reads give ERROR_NOT_READY; a second Open gives ERROR_FILE_EXISTS, and a
  // span shorter than the header or an empty span gives E_INVALIDARG.
  EXPECT_EQ(reader.Open(""), E_INVALIDARG);
  EXPECT_EQ(reader.ReadHeader(header), HRESULT_FROM_WIN32(ERROR_NOT_READY));
  EXPECT_EQ(reader.ReadDecoded(four), HRESULT_FROM_WIN32(ERROR_NOT_READY));
  EXPECT_EQ(reader.Open(dir.Path() / "missing.xqf"), HRESULT_FROM_WIN32(ENOENT));
  ASSERT_EQ(reader.Open(path), S_OK);
  EXPECT_EQ(reader.Open(path), HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
  EXPECT_EQ(reader.ReadHeader(std::span(header).first(100)), E_INVALIDARG);
  EXPECT_EQ(reader.ReadHeader(header), S_OK);
  EXPECT_EQ(reader.ReadDecoded(std::span(four).first(0)), E_INVALIDARG);
  // The file without moves holds one root record after the header, so the first read succeeds and
  // the second finds the end.
  EXPECT_EQ(reader.ReadInt(length), S_OK);          // the root record, read as a number
  EXPECT_EQ(reader.ReadInt(length), E_UNEXPECTED);  // past the end
  // After Close the reader opens another file; the version-19 header is refused by ReadHeader with
  // ERROR_BAD_FORMAT, not by Open.
  reader.Close();
  ASSERT_EQ(reader.Open(bad), S_OK);
  EXPECT_EQ(reader.ReadHeader(header), HRESULT_FROM_WIN32(ERROR_BAD_FORMAT));
}
