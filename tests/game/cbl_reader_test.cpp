/*
 * Tests the CBL reader on files built by the fixture writer, both plain and packed. They cover the
 * library texts, each game's header, lines and comments, and how move numbers place variations.
 * They also check the result-code mapping and that corrupt records and files are refused with the
 * earlier game left as it was. Declared body sizes and record counts must not be believed. Load
 * writes the bytes into a TempProgramDir and calls LoadCblGame, returning its result together with
 * the library information it filled.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "byte_writer.h"
#include "cbl_game.h"
#include "cbl_library.h"
#include "cbl_writer.h"
#include "game_builder.h"
#include "game_lines.h"
#include "temp_program_dir.h"

namespace {

CblGameFixture OpeningGame() {
  CblGameFixture game;
  game.title = Gbk("第一局");
  game.site = "Beijing";
  game.date = "2024";
  game.red = Gbk("红方");
  game.black = Gbk("黑方");
  game.annotator = "Zhao";
  // Code 3 maps to RESULT_DRAW, as the ResultCodes table below also shows.
  game.result = 3;
  // Main line 1 2 3, then a variation from move 1 of two moves, then one from move 2.
  game.moves = CblMainLine("h2e2 h9g7 h0g2");
  // The expected lines below show where these land: b9c7 numbered 2 becomes a sibling of h9g7,
  // b0c2 numbered 3 follows b9c7, and b2d2 numbered 3 becomes a sibling of h0g2.
  game.moves.push_back({2, "b9c7"});
  game.moves.push_back({3, "b0c2"});
  game.moves.push_back({3, "b2d2"});
  // Comments pair with the moves in record order. A "||" inside a comment comes back as a CR LF
  // line break. GBK text is two bytes per Chinese character.
  game.comments = {Gbk("中炮"), "", "line one||line two", Gbk("屏风马"), "", "last"};
  return game;
}

// Black to move, with only a pawn beside the black king. Code 2 maps to RESULT_BLACK_WINS.
CblGameFixture EndgameGame() {
  CblGameFixture game;
  game.title = "endgame";
  game.fen = "3k5/9/9/9/9/9/9/9/3p5/4K4 b - - 0 1";
  game.result = 2;
  game.moves = CblMainLine("d1c1 e0e1");
  return game;
}

CblLibraryFixture Library() {
  CblLibraryFixture library;
  library.name = Gbk("测试库");
  library.secondText = "second";
  library.author = "author";
  library.fourthText = "fourth";
  library.libraryNote = "note";
  // The default third fixture has no moves, so game 2 reads back as the bare start position.
  library.games = {OpeningGame(), EndgameGame(), CblGameFixture()};
  return library;
}

struct Loaded {
  int result;
  CLibGameInfo info;
};

// The record the loader keeps comes back through kept; the overload below drops it.
Loaded Load(const std::string& file, int number, CGameChess& game, std::string& kept) {
  TempProgramDir dir;
  Loaded loaded;
  loaded.result = LoadCblGame(dir.Write("library.cbl", file), number, game, loaded.info, kept);
  return loaded;
}

Loaded Load(const std::string& file, int number, CGameChess& game) {
  std::string kept;
  return Load(file, number, game, kept);
}

}  // namespace

// The parameter is passed as CblFile's second argument, so each test runs once on a packed body
// and once on a plain one.
class CblLibrary : public testing::TestWithParam<bool> {};

TEST_P(CblLibrary, GivesTheLibraryTextsAndEachGame) {
  const std::string file = CblFile(Library(), GetParam());
  CGameChess game;
  Loaded loaded = Load(file, 0, game);
  ASSERT_EQ(loaded.result, 0);
  EXPECT_EQ(Utf8(loaded.info.libraryName), "测试库");
  EXPECT_EQ(loaded.info.secondText, "second");
  EXPECT_EQ(loaded.info.author, "author");
  EXPECT_EQ(loaded.info.fourthText, "fourth");
  // Library() sets neither of these, so they are the writer's defaults.
  EXPECT_EQ(loaded.info.fifthText, std::string(19, 'x'));
  EXPECT_EQ(loaded.info.modifiedDate, "2024-08-26 10:00:00");
  EXPECT_EQ(loaded.info.gameCount, 3);
  EXPECT_EQ(loaded.info.libraryNote, "note");

  EXPECT_EQ(Utf8(game.header.event), "第一局");
  EXPECT_EQ(game.header.site, "Beijing");
  EXPECT_EQ(game.header.date, "2024");
  EXPECT_EQ(Utf8(game.header.red), "红方");
  EXPECT_EQ(Utf8(game.header.black), "黑方");
  EXPECT_EQ(game.header.annotator, "Zhao");
  EXPECT_EQ(game.header.result, RESULT_DRAW);
  EXPECT_EQ(game.GetRootFen(), START_FEN);
  EXPECT_EQ(ChineseLines(game), (std::vector<std::string>{"炮二平五,马８进７,马二进三", "炮二平五,马８进７,炮八平六",
                                                          "炮二平五,马２进３,马八进七"}));
  CMoveNode& cannon = *game.root.children[0];
  EXPECT_EQ(cannon.comment, "中炮");
  EXPECT_EQ(cannon.children[0]->comment, "");
  EXPECT_EQ(cannon.children[0]->children[0]->comment, "line one\r\nline two");
  EXPECT_EQ(cannon.children[1]->comment, "屏风马");
  EXPECT_EQ(cannon.children[0]->children[1]->comment, "last");

  // The same CGameChess is reused, so loading game 1 must replace game 0's header and moves, not
  // add to them.
  ASSERT_EQ(Load(file, 1, game).result, 0);
  EXPECT_EQ(game.header.event, "endgame");
  EXPECT_EQ(game.header.result, RESULT_BLACK_WINS);
  EXPECT_EQ(game.GetRootFen(), "3k5/9/9/9/9/9/9/9/3p5/4K4 b - - 0 1");
  EXPECT_EQ(GetMainLineLength(game.root), 2);

  // A game without moves: its start position.
  ASSERT_EQ(Load(file, 2, game).result, 0);
  EXPECT_EQ(game.GetRootFen(), START_FEN);
  EXPECT_TRUE(game.root.children.empty());
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, CblLibrary, testing::Bool());

TEST(CblGame, VariationsAttachToTheMainLineOfTheirOwnGame) {
  // Numbers 1, 2, 3, 2: the last move answers move 1; imported twice into one record and
  // after another game, it lands in the same places.
  CblGameFixture fixture;
  fixture.moves = CblMainLine("h2e2 h9g7 h0g2");
  fixture.moves.push_back({2, "b9c7"});
  const std::string record = CblGameRecord(fixture);
  CblGameFixture other;
  other.moves = CblMainLine("b2e2 b9c7 b0c2 a9b9");
  other.moves.push_back({3, "h0g2"});
  CGameChess game;
  // Each import replaces the game's tree. After record, other, record, only the first record's two
  // lines remain, and the variation numbered 2 hangs from h2e2 again rather than from anything
  // left by other.
  for (const std::string& r : {record, CblGameRecord(other), record}) ASSERT_EQ(ImportCblGame(r, game), 0);
  EXPECT_EQ(ChineseLines(game), (std::vector<std::string>{"炮二平五,马８进７,马二进三", "炮二平五,马２进３"}));
  EXPECT_EQ(ChineseMainLine(game), (std::vector<std::string>{"炮二平五", "马８进７", "马二进三"}));
}

TEST(CblGame, MovesThatCannotBePlacedEndTheList) {
  // The first move that cannot be placed ends the import, and later moves are dropped even if
  // legal. The result stays 0 when something was added. When nothing was, the result is -75 and
  // the earlier game is untouched.
  struct Case {
    std::string name;
    std::vector<CblMoveFixture> moves;
    int result;
    std::string lines;
  } cases[] = {
      {"illegal move", {{1, "h2e2"}, {2, "a9a5"}, {3, "h0g2"}}, 0, "炮二平五"},
      {"variation past the main line", {{1, "h2e2"}, {5, "h9g7"}, {2, "b9c7"}}, 0, "炮二平五"},
      {"number 0 hangs from the root", {{1, "h2e2"}, {0, "b2e2"}}, 0, "炮二平五|炮八平五"},
      {"no move can be added", {{1, "a0a5"}}, -75, ""},
  };
  for (const Case& c : cases) {
    CblGameFixture fixture;
    fixture.moves = c.moves;
    CGameChess game;
    // Playing c3c4 first lets a refused import be seen to leave the earlier game and its current
    // move.
    Play(game, game.root, "c3c4");
    EXPECT_EQ(ImportCblGame(CblGameRecord(fixture), game), c.result) << c.name;
    if (c.result < 0) {
      EXPECT_EQ(PathOf(*game.Current()), "c3c4") << c.name;
      continue;
    }
    std::string lines;
    // Joins the lines with "|" so they compare with the case table.
    for (const std::string& line : ChineseLines(game)) lines += (lines.empty() ? "" : "|") + line;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST(CblGame, MoreMovesThanAGameMayHaveNodesAreRefused) {
  // The same first move again and again adds one node; the count alone refuses the record.
  CblGameFixture fixture;
  // MAX_GAME_NODES + 1 moves in the record are refused with -1000, although they would build only
  // one node.
  fixture.moves.assign(static_cast<std::size_t>(MAX_GAME_NODES) + 1, {1, "h2e2"});
  CGameChess game;
  Play(game, game.root, "c3c4");
  EXPECT_EQ(ImportCblGame(CblGameRecord(fixture), game), -1000);
  EXPECT_EQ(PathOf(*game.Current()), "c3c4");
  // Exactly MAX_GAME_NODES moves are accepted, and the current move becomes the imported h2e2.
  fixture.moves.pop_back();
  EXPECT_EQ(ImportCblGame(CblGameRecord(fixture), game), 0);
  EXPECT_EQ(PathOf(*game.Current()), "h2e2");
}

TEST(CblGame, ResultCodes) {
  struct Case {
    std::int32_t code;
    GameResult result;
  } cases[] = {{0, RESULT_RED_WINS}, {1, RESULT_RED_WINS}, {2, RESULT_BLACK_WINS}, {3, RESULT_DRAW},
               {4, RESULT_NONE},     {5, RESULT_RED_WINS}, {-1, RESULT_RED_WINS}};
  // 5 and -1, outside 0 to 4, map to RESULT_RED_WINS just as 0 and 1 do.
  for (const Case& c : cases) EXPECT_EQ(CblResultToGameResult(c.code), c.result) << c.code;
}

TEST(CblGame, CorruptRecordsAreRefusedAndLeaveTheGame) {
  const std::string good = CblGameRecord(OpeningGame());
  // Each case gets its own copy of the good record with four bytes overwritten at the offset.
  auto withUInt32 = [&](std::size_t offset, std::uint32_t value) {
    std::string r = good;
    StoreUInt32(r, offset, value);
    return r;
  };
  CblGameFixture noKing;
  // Only a red king on the board, so the position has no black king.
  noKing.fen = "9/9/9/9/9/9/9/9/9/4K4 w - - 0 1";
  // Offset of the move count: the record's end, less the comments and six bytes a move.
  std::size_t commentBytes = 0;
  // Worked through for the opening game: the six comments give 6 + 2 + 20 + 8 + 2 + 6 = 44 bytes.
  // With 36 bytes of moves and 4 of count, the count sits 84 bytes before the end.
  for (const std::string& line : OpeningGame().comments) commentBytes += line.size() + 2;
  const std::size_t moveCount = good.size() - commentBytes - 6 * OpeningGame().moves.size() - 4;
  // The count "one too many" is 6 + 44 / 6 + 1 = 14. That is one more move than the 80 bytes after
  // the count can hold at six bytes each.
  struct Case {
    std::string name;
    std::string record;
  } cases[] = {
      {"empty", ""},
      {"length field only", good.substr(0, 4)},
      {"length beyond the bytes", withUInt32(0, static_cast<std::uint32_t>(good.size() + 1))},
      {"length cutting the header texts", withUInt32(0, 60)},
      {"huge skipped block", withUInt32(40, 0xFFFFFFF0)},
      {"huge title", withUInt32(48, 0x7FFFFFFF)},
      {"negative title length", withUInt32(48, 0x80000000)},
      {"huge move count", withUInt32(moveCount, 0x40000000)},
      {"move count one too many",
       withUInt32(moveCount, static_cast<std::uint32_t>(OpeningGame().moves.size() + commentBytes / 6 + 1))},
      {"no black king", CblGameRecord(noKing)},
  };
  for (const Case& c : cases) {
    CGameChess game;
    Play(game, game.root, "c3c4");
    game.header.event = "old";
    // A refusal happens before the game changes, so the event and the current move keep their
    // earlier values.
    EXPECT_EQ(ImportCblGame(c.record, game), -1000) << c.name;
    EXPECT_EQ(game.header.event, "old") << c.name;
    EXPECT_EQ(PathOf(*game.Current()), "c3c4") << c.name;
  }
}

TEST(CblLoad, CorruptFilesAreRefused) {
  const CblLibraryFixture library = Library();
  const std::string plain = CblFile(library, false);
  const std::string packed = CblFile(library, true);
  // The file is taken by value, so each case changes only its own copy.
  auto withByte = [](std::string file, std::size_t offset, char value) {
    file[offset] = value;
    return file;
  };
  // Counts 4 and -1 are written into the header while only three records follow.
  CblLibraryFixture tooMany = library;
  tooMany.gameCount = 4;
  CblLibraryFixture negativeCount = library;
  negativeCount.gameCount = -1;
  struct Case {
    std::string name;
    std::string file;
    int number;
    int result;
  } cases[] = {
      {"20 bytes", plain.substr(0, 20), 0, -1000},
      {"version 20", withByte(plain, 8, 20), 0, -1},
      {"another layout", "CCBridgeLibrary" + plain.substr(15), 0, -1},
      {"wrong magic", withByte(plain, 0, 'X'), 0, -1},
      {"unpacked size 0", CblFile(library, false, 0), 0, -1},
      {"negative unpacked size", CblFile(library, true, -5), 0, -1},
      {"plain body larger than declared", CblFile(library, false, 100), 0, -1},
      {"packed body larger than declared", CblFile(library, true, 100), 0, -1},
      {"stream zlib refuses", withByte(packed, 22, '\xFF'), 0, -1},
      {"stream cut short", packed.substr(0, packed.size() - 10), 0, -1},
      {"library texts cut short", plain.substr(0, 30), 0, -1},
      {"game number below 0", plain, -1, -1},
      {"game number past the count", plain, 3, -1},
      {"count above the records", CblFile(tooMany, false), 3, -1},
      {"negative count", CblFile(negativeCount, false), 0, -1},
      {"last record cut short", plain.substr(0, plain.size() - 1), 2, -1},
  };
  // A 20-byte file gives -1000 while every other damage gives -1. In every case the earlier game's
  // current move stays c3c4.
  for (const Case& c : cases) {
    CGameChess game;
    Play(game, game.root, "c3c4");
    EXPECT_EQ(Load(c.file, c.number, game).result, c.result) << c.name;
    EXPECT_EQ(PathOf(*game.Current()), "c3c4") << c.name;
  }
  CGameChess game;
  CLibGameInfo info;
  std::string kept;
  // A path that does not exist gives -1000, like the 20-byte file, not -1.
  EXPECT_EQ(LoadCblGame(std::filesystem::path(XQ_SHARED_DIR) / "no such file.cbl", 0, game, info, kept), -1000);
}

TEST(CblLoad, DeclaredSizesAboveWhatIsThereAreNotBelieved) {
  // The header may promise more than the body holds; only the bytes really unpacked count.
  // A promise beyond the largest body the reader unpacks is refused before anything is
  // unpacked, as no stream could be read whole.
  const struct {
    const char* name;
    std::int32_t declared;
    int result;
  } cases[] = {
      {"the largest body", static_cast<std::int32_t>(CBL_MAX_BODY_SIZE), 0},
      {"one byte more", static_cast<std::int32_t>(CBL_MAX_BODY_SIZE) + 1, -1},
      {"the largest size", 0x7FFFFFFF, -1},
  };
  for (const auto& c : cases)
    for (bool compressed : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (compressed ? ", packed" : ", plain"));
      CGameChess game;
      EXPECT_EQ(Load(CblFile(Library(), compressed, c.declared), 1, game).result, c.result);
      // A fresh game is loaded each time, so a refused load leaves its event empty.
      EXPECT_EQ(game.header.event, c.result == 0 ? "endgame" : "");
    }
  std::string body;
  // UnpackCblBody itself accepts the largest declared size and gives the exact body. The refusal
  // above therefore comes from the load path, not from the unpacking.
  EXPECT_EQ(UnpackCblBody(true, CblFile(Library(), true), 0x7FFFFFFF, body), 0);
  EXPECT_EQ(body, CblBody(Library()));
}

// A record too short for a game's fields is no game: it is stepped over by its own length.
// A header that claims every game it can, over thousands of tiny records, offers the games
// there are; a damaged short record among the games loses none of those after it; the
// smallest record a game can have still counts and reads.
TEST(CblLoad, RecordsTooShortForAGameAreNoGames) {
  const std::string smallest = CblSmallestRecord();
  // The smallest record is exactly CBL_MIN_RECORD_SIZE bytes, so one byte fewer is a record too
  // short for a game.
  ASSERT_EQ(smallest.size(), CBL_MIN_RECORD_SIZE);
  // Zeros with the record's own length in its first four bytes.
  auto empty = [](std::uint32_t size) {
    std::string record(size, '\0');
    StoreUInt32(record, 0, size);
    return record;
  };
  auto repeated = [](const std::string& record, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += record;
    return bytes;
  };
  const struct {
    const char* name;
    std::string trailing;
    int present;
  } cases[] = {
      {"records of their length alone", repeated(empty(4), 4096), 3},
      {"records one byte shorter than the smallest game", repeated(empty(smallest.size() - 1), 100), 3},
      {"the smallest games", repeated(smallest, 100), 103},
      {"a short record among the games", empty(40) + repeated(smallest, 2) + empty(4) + smallest, 6},
  };
  for (const auto& c : cases)
    for (bool compressed : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (compressed ? ", packed" : ", plain"));
      CblLibraryFixture library = Library();
      // The largest count, so the records present, not the header, decide how many games there
      // are.
      library.gameCount = 0x7FFFFFFF;
      library.trailing = c.trailing;
      const std::string file = CblFile(library, compressed);
      CGameChess game;
      const Loaded first = Load(file, 0, game);
      EXPECT_EQ(first.result, 0);
      EXPECT_EQ(first.info.gamesPresent, c.present);
      // The last game present must read, so no short record shifts the numbering.
      const Loaded last = Load(file, c.present - 1, game);
      EXPECT_EQ(last.result, 0);
      // The library's last game has no result; a record of zeros says red won.
      EXPECT_EQ(game.header.result, c.present == 3 ? RESULT_NONE : RESULT_RED_WINS);
      // A record of zeros has the start position.
      EXPECT_EQ(game.GetRootFen(), kStartFen);
    }
}

TEST(CblLoad, LargeBodiesUnpackToTheirExactSize) {
  // Zeros pack into a few hundred bytes: the body grows over several steps.
  CblLibraryFixture library = Library();
  // 256 KB of zeros.
  library.libraryNote.assign(1 << 18, '\0');
  const std::string body = CblBody(library);
  const std::string file = CblFile(library, true);
  struct Case {
    std::string name;
    std::uint64_t declared;
    int result;
  } cases[] = {
      {"declared exactly", body.size(), 0},
      {"declared largest", 0x7FFFFFFF, 0},
      {"one byte short", body.size() - 1, Z_BUF_ERROR},
  };
  for (const Case& c : cases) {
    std::string unpacked = "earlier";
    // A body declared one byte short fails with Z_BUF_ERROR. On failure the output is cleared, and
    // on success it is replaced, never appended to.
    EXPECT_EQ(UnpackCblBody(true, file, c.declared, unpacked), c.result) << c.name;
    EXPECT_EQ(unpacked, c.result == 0 ? body : "") << c.name;
  }
}

TEST(CblLoad, TheRecordIsKeptOnlyWhenItFits) {
  // Filled beforehand, so the test shows the kept record is overwritten, not added to.
  std::string kept(100, 'z');
  CblLibraryFixture library = Library();
  CblGameFixture large = OpeningGame();
  // Padding of CBL_RECORD_BUFFER_SIZE bytes makes the added fourth game's record too large to
  // keep.
  large.padding.assign(CBL_RECORD_BUFFER_SIZE, 'p');
  library.games.push_back(large);
  const std::string file = CblFile(library, true);

  CGameChess game;
  ASSERT_EQ(Load(file, 1, game, kept).result, 0);
  // The kept bytes are exactly the loaded record, which ImportCblGame reads again on its own.
  EXPECT_EQ(kept, CblGameRecord(EndgameGame()));
  CGameChess copy;
  ASSERT_EQ(ImportCblGame(kept, copy), 0);
  EXPECT_EQ(copy.header.event, "endgame");

  // A record too large to keep is imported, and the earlier record is no longer kept, so
  // nothing imports that one in its place.
  ASSERT_EQ(Load(file, 3, game, kept).result, 0);
  EXPECT_EQ(Utf8(game.header.event), "第一局");
  EXPECT_EQ(GetMainLineLength(game.root), 3);
  EXPECT_TRUE(kept.empty());
  // Importing the empty kept record fails, so copy keeps the game it had.
  EXPECT_LT(ImportCblGame(kept, copy), 0);
  EXPECT_EQ(copy.header.event, "endgame");
}

TEST(CblLoad, CountsOnlyTheGamesWhoseRecordsAreThere) {
  auto withCount = [](std::int32_t count) {
    CblLibraryFixture library = Library();
    library.gameCount = count;
    return CblFile(library, false);
  };
  const std::string plain = CblFile(Library(), false);
  CLibGameInfo info;
  // The return value is taken as the size of the library texts, that is, where the first record
  // starts in the body.
  const std::size_t first = static_cast<std::size_t>(ReadCblLibraryInfo(CblBody(Library()), info));
  std::string zeroSized = plain;
  // The second record's length field lies past the file header, the texts and the first record. A
  // length of 0 there ends the records after the first.
  StoreUInt32(zeroSized, CBL_HEADER_SIZE + first + CblGameRecord(OpeningGame()).size(), 0);
  struct Case {
    std::string name;
    std::string file;
    int count;
  } cases[] = {
      {"plain", plain, 3},
      {"packed", CblFile(Library(), true), 3},
      {"count far above the records", withCount(1'000'000'000), 3},
      {"count below the records", withCount(2), 2},
      {"negative count", withCount(-1), 0},
      {"last record cut short", plain.substr(0, plain.size() - 1), 2},
      {"second record of size 0", zeroSized, 1},
      {"no library", "not a library, just some text", 0},
  };
  for (const Case& c : cases) {
    TempProgramDir dir;
    CGameChess game;
    CLibGameInfo read;
    read.gamesPresent = 7;  // what an earlier library left
    std::string kept;
    // The result is ignored: even loads that fail, such as a negative count or no library, must
    // set gamesPresent, here to 0. A count below the records limits it to 2.
    LoadCblGame(dir.Write("library.cbl", c.file), 0, game, read, kept);
    EXPECT_EQ(read.gamesPresent, c.count) << c.name;
  }
}
