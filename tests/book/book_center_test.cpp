/*
 * Tests of COpenbookCenter against book files in a temporary program folder's openbook folder,
 * filled and locked through a second connection, BookFile. Each test fills the book first, then
 * builds a centre on its path, since the centre reads the file as it is at each call.
 * QueryPosition fills MoveMap with every legal move plus each book row found under the position's
 * direct and mirrored keys. It returns the count of switched-on rows read, or a negative answer.
 * PickMove draws only from that map; edits write both keys; busy and slow books are backed off by
 * an injected clock.
 */
#include "book_center.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "board_text.h"
#include "book_key.h"
#include "book_rows.h"
#include "book_table.h"
#include "temp_program_dir.h"

namespace {
// After h2e2: not symmetric, black to move.
constexpr const char* kAfterCentralCannon = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1";
// Red is stalemated: d1 and e0 are covered by the chariot.
constexpr const char* kStalemate = "5k3/9/9/9/9/9/9/9/4r4/3K5 w - - 0 1";

// A program folder with its openbook folder and the book vqchess.obk in it.
class BookCenterTest : public testing::Test {
 protected:
  // Every book lives in the openbook folder, the one ChangeBook resolves bare names against.
  std::string BookPath(const std::string& name) const { return (dir.Path() / "openbook" / name).string(); }

  TempProgramDir dir;
  // Members start in declaration order, so the folder is made after the temporary directory exists
  // and before BookFile creates vqchess.obk inside it.
  const bool folderMade = std::filesystem::create_directory(dir.Path() / "openbook");
  BookFile book{BookPath("vqchess.obk")};
  const CPosition start = FromFen(kStartFen);
  const CPosition afterCannon = FromFen(kAfterCentralCannon);
};

// Answers each draw from a script and records the limits it was asked for.
struct ScriptedRandom {
  // An empty script suits a test where no draw is expected; any draw would then throw from
  // draws.at and fail the test.
  explicit ScriptedRandom(std::vector<int> script = {}) : draws(std::move(script)) {}

  std::vector<int> draws;
  std::vector<int> limits;

  // The lambda captures this, so the ScriptedRandom must outlive every use of the source it hands
  // out.
  BookRandom Source() {
    return [this](int n) {
      limits.push_back(n);
      // The n-th call answers with the n-th scripted value, after recording its limit, so the
      // limits show the order and count of the draws.
      return draws.at(limits.size() - 1);
    };
  }
};
}  // namespace

TEST_F(BookCenterTest, MapHoldsEveryLegalMoveAndTheRowsDirectAndMirrored) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 30));
  // Illegal rows still enter the map and the returned count, here 3 of the 4 rows, the
  // switched-off one being left out.
  book.Add(Row(BookKey(afterCannon), "e9e7", 50));          // not legal, kept for the pane to filter
  // A mirrored row's move is turned back to the direct side, b9c7 under the mirror key landing on
  // h9g7.
  book.Add(Row(BookKeyMirror(afterCannon), "b9c7", 20));    // h9g7 seen from the mirrored position
  book.Add(Row(BookKeyMirror(afterCannon), "h9g7", 0, 0));  // switched off
  COpenbookCenter center(BookPath("vqchess.obk"));
  ASSERT_EQ(center.QueryPosition(afterCannon), 3);

  const BookMoveMap& map = center.MoveMap();
  // Every legal move plus the one illegal row e9e7.
  EXPECT_EQ(map.size(), LegalMoveTexts(afterCannon).size() + 1);
  EXPECT_EQ(map.at(MoveFromIccs("h7e7")).score, 30);
  EXPECT_EQ(map.at(MoveFromIccs("h9g7")).score, 20);
  EXPECT_EQ(map.at(MoveFromIccs("e9e7")).score, 50);
  // b9c7 comes only from the switched-off mirror row, so its entry is off.
  EXPECT_EQ(map.at(MoveFromIccs("b9c7")).valid, 0);  // a legal move the book lacks
  for (const std::string& text : LegalMoveTexts(afterCannon)) EXPECT_EQ(map.count(MoveFromIccs(text)), 1u) << text;
}

TEST_F(BookCenterTest, SymmetricPositionReadsRowsTwiceAndTheMirrorWins) {
  book.Add(Row(BookKey(start), "h2e2", 10));
  book.Add(Row(BookKey(start), "b2e2", 20));
  COpenbookCenter center(BookPath("vqchess.obk"));
  // The start is its own mirror, so both keys read the same two rows, 4 in all, and each move's
  // mirrored row, read second, sets its score.
  EXPECT_EQ(center.QueryPosition(start), 4);
  EXPECT_EQ(center.MoveMap().at(MoveFromIccs("h2e2")).score, 20);
  EXPECT_EQ(center.MoveMap().at(MoveFromIccs("b2e2")).score, 10);
}

TEST_F(BookCenterTest, NoLegalMoveLeavesTheMapEmpty) {
  COpenbookCenter center(BookPath("vqchess.obk"));
  const CPosition stalemate = FromFen(kStalemate);
  ASSERT_TRUE(stalemate.IsConsistent());
  // No legal move gives this answer before any book row matters.
  EXPECT_EQ(center.QueryPosition(stalemate), -75);
  EXPECT_TRUE(center.MoveMap().empty());
  EXPECT_EQ(center.PickMove(), MOVE_NONE);
}

TEST_F(BookCenterTest, AMissingBookGivesACentreWithoutReader) {
  const std::string path = BookPath("missing.obk");
  COpenbookCenter center(path);
  // A path that does not exist is dropped, and nothing is created there.
  EXPECT_EQ(center.BookPath(), "");
  EXPECT_EQ(center.QueryPosition(start), -110);
  EXPECT_TRUE(center.MoveMap().empty());
  EXPECT_EQ(center.PickMove(), MOVE_NONE);
  EXPECT_EQ(center.WriteValid(start, MoveFromIccs("h2e2"), 1), -110);
  EXPECT_EQ(center.WriteScore(start, MoveFromIccs("h2e2"), 1), -110);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(BookCenterTest, AFileThatIsNoBookLeavesTheReaderClosed) {
  std::ofstream(BookPath("text.obk")) << "plain text, no database at all, and long enough to be read\n";
  COpenbookCenter center(BookPath("text.obk"));
  EXPECT_EQ(center.BookPath(), BookPath("text.obk"));
  // The file exists, so its path is kept, but every query and edit answers the same failure.
  EXPECT_EQ(center.QueryPosition(start), -230);
  EXPECT_EQ(center.WriteValid(start, MoveFromIccs("h2e2"), 1), -230);
  EXPECT_EQ(center.WriteScore(start, MoveFromIccs("h2e2"), 1), -230);
}

TEST_F(BookCenterTest, PickDrawsAThresholdUpToTheTopLegalScoreThenAmongThoseReachingIt) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 100));
  book.Add(Row(BookKey(afterCannon), "b7e7", 0));
  book.Add(Row(BookKey(afterCannon), "e9e7", 999999));  // not legal
  book.Add(Row(BookKey(afterCannon), "h9g7", 500, 0));  // switched off
  COpenbookCenter center(BookPath("vqchess.obk"));
  ASSERT_EQ(center.QueryPosition(afterCannon), 3);

  const struct {
    std::vector<int> draws;
    std::vector<int> limits;
    const char* picked;
  } cases[] = {
      {{1, 0}, {100, 0}, "h7e7"},    // only the high score reaches the threshold
      {{100, 0}, {100, 0}, "h7e7"},  // the top of the range is included
      {{0, 0}, {100, 1}, "b7e7"},    // threshold 0: both, lowest score first
      {{0, 1}, {100, 1}, "h7e7"},
  };
  for (const auto& c : cases) {
    ScriptedRandom random(c.draws);
    // A fresh ScriptedRandom for each case, since limits accumulate across draws.
    EXPECT_EQ(center.PickMove(random.Source()), MoveFromIccs(c.picked)) << c.picked;
    EXPECT_EQ(random.limits, c.limits) << c.picked;
  }
}

TEST_F(BookCenterTest, PickWithAFixedSeedPlaysOnlyLegalBookMovesAndFavoursHighScores) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 100));
  book.Add(Row(BookKey(afterCannon), "b7e7", 50));
  book.Add(Row(BookKey(afterCannon), "h9g7", 0));
  book.Add(Row(BookKey(afterCannon), "e9e7", 999999));  // not legal
  book.Add(Row(BookKey(afterCannon), "a0a1", 999999));  // a square of the side not to move
  COpenbookCenter center(BookPath("vqchess.obk"));
  ASSERT_EQ(center.QueryPosition(afterCannon), 5);

  // A fixed seed makes the 3000 picks repeatable; the distribution is inclusive of n, as the draw
  // limits are.
  std::mt19937 generator(20240817);
  auto randomInt = [&generator](int n) { return std::uniform_int_distribution<int>(0, n)(generator); };
  std::map<std::string, int> picks;
  for (int i = 0; i < 3000; ++i) ++picks[MoveToIccs(center.PickMove(randomInt))];
  // Only the three legal book moves appear; e9e7 and a0a1 are never picked despite their scores.
  EXPECT_EQ(picks.size(), 3u);
  EXPECT_GT(picks["h7e7"], picks["b7e7"]);
  EXPECT_GT(picks["b7e7"], picks["h9g7"]);
  EXPECT_GT(picks["h9g7"], 0);
}

TEST_F(BookCenterTest, PickFindsNothingWhenEveryMoveIsOffAndTheTopScoreWhenAllMissTheThreshold) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 100, 0));
  COpenbookCenter center(BookPath("vqchess.obk"));
  // The only row is off, so the count is 0, and with no move on, PickMove draws nothing at all.
  ASSERT_EQ(center.QueryPosition(afterCannon), 0);
  ScriptedRandom none;
  EXPECT_EQ(center.PickMove(none.Source()), MOVE_NONE);
  EXPECT_TRUE(none.limits.empty());

  ASSERT_TRUE(center.ToggleValid(MoveFromIccs("h7e7")));
  ASSERT_TRUE(center.ToggleValid(MoveFromIccs("b7e7")));
  center.SetScoreInMap(MoveFromIccs("h7e7"), -10);
  center.SetScoreInMap(MoveFromIccs("b7e7"), -4);
  // The top score, -4, is the first limit. Draw 0 lies above both negative scores, so none reaches
  // the threshold and the top-scoring move is taken without a second draw.
  ScriptedRandom random({0});
  EXPECT_EQ(center.PickMove(random.Source()), MoveFromIccs("b7e7"));
  EXPECT_EQ(random.limits, std::vector<int>{-4});
}

TEST_F(BookCenterTest, ToggleValidSwitchesTheMapEntry) {
  COpenbookCenter center(BookPath("vqchess.obk"));
  ASSERT_EQ(center.QueryPosition(start), 0);
  const Move cannon = MoveFromIccs("h2e2");
  // A move not in the map is reported as off and is not added.
  EXPECT_FALSE(center.ToggleValid(MoveFromIccs("e0e2")));  // not in the map
  EXPECT_EQ(center.MoveMap().count(MoveFromIccs("e0e2")), 0u);

  EXPECT_TRUE(center.ToggleValid(cannon));
  // A legal move the book lacks gets 999999 when switched on; switching off keeps whatever score
  // was set.
  EXPECT_EQ(center.MoveMap().at(cannon).valid, 1);
  EXPECT_EQ(center.MoveMap().at(cannon).score, 999999);
  center.SetScoreInMap(cannon, 12);
  EXPECT_FALSE(center.ToggleValid(cannon));
  EXPECT_EQ(center.MoveMap().at(cannon).valid, 0);
  EXPECT_EQ(center.MoveMap().at(cannon).score, 12);

  // SetScoreInMap ignores moves that are not in the map.
  center.SetScoreInMap(MoveFromIccs("e0e2"), 5);
  EXPECT_EQ(center.MoveMap().count(MoveFromIccs("e0e2")), 0u);
}

TEST_F(BookCenterTest, EditsAreWrittenUnderBothKeys) {
  COpenbookCenter center(BookPath("vqchess.obk"));
  const Move move = MoveFromIccs("h7e7");
  const std::uint64_t key = BookKey(afterCannon);
  const std::uint64_t mirrorKey = BookKeyMirror(afterCannon);

  EXPECT_EQ(center.WriteValid(afterCannon, move, 1), SQLITE_OK);
  // WriteValid adds a row under each key, the mirrored one holding the mirrored move, h7e7
  // becoming b7e7, each with 999999.
  EXPECT_EQ(book.Rows(key), std::vector<BookRow>{Added(key, "h7e7", 999999)});
  EXPECT_EQ(book.Rows(mirrorKey), std::vector<BookRow>{Added(mirrorKey, "b7e7", 999999)});

  EXPECT_EQ(center.WriteScore(afterCannon, move, 300), SQLITE_OK);
  EXPECT_EQ(center.WriteValid(afterCannon, move, 0), SQLITE_OK);
  EXPECT_EQ(book.Rows(key), std::vector<BookRow>{Added(key, "h7e7", 300, 0)});
  EXPECT_EQ(book.Rows(mirrorKey), std::vector<BookRow>{Added(mirrorKey, "b7e7", 300, 0)});

  // A score goes only where a row exists.
  const Move horse = MoveFromIccs("h9g7");
  book.Add(Row(key, "h9g7", 5));
  // h9g7 has a row only under the direct key. That row is updated, no mirror row is created, and
  // the call answers 0.
  EXPECT_EQ(center.WriteScore(afterCannon, horse, 60), 0);
  EXPECT_EQ(book.Rows(key)[0], Row(key, "h9g7", 60));
  EXPECT_EQ(book.Rows(mirrorKey).size(), 1u);
}

TEST_F(BookCenterTest, AFailedDirectWriteIsReportedWhenTheMirrorWriteSucceeds) {
  const std::uint64_t key = BookKey(afterCannon);
  // A trigger refuses inserts under the direct key only, so the mirror insert can go through.
  book.Exec("create trigger refuse before insert on bhobk when new.vkey = " + std::to_string(std::int64_t(key)) +
            " begin select raise(abort, 'refused'); end");
  COpenbookCenter center(BookPath("vqchess.obk"));
  // The direct write's failure is the answer, although the mirror row is written.
  EXPECT_EQ(center.WriteValid(afterCannon, MoveFromIccs("h7e7"), 1), SQLITE_CONSTRAINT);
  EXPECT_TRUE(book.Rows(key).empty());
  EXPECT_EQ(book.Rows(BookKeyMirror(afterCannon)).size(), 1u);
}

TEST_F(BookCenterTest, ChangeBookOpensFilesOfTheOpenbookFolder) {
  BookFile other(BookPath("other.obk"));
  book.Add(Row(BookKey(afterCannon), "h7e7", 1));
  other.Add(Row(BookKey(afterCannon), "h7e7", 2));
  other.Add(Row(BookKey(afterCannon), "b7e7", 2));
  COpenbookCenter center(BookPath("vqchess.obk"));

  // An empty name is refused with its own answer.
  EXPECT_EQ(center.ChangeBook(""), -70);
  // Naming the book in use, whatever the case of its letters, succeeds and keeps the same path.
  EXPECT_EQ(center.ChangeBook("VQChess.OBK"), 0);  // the book in use, whatever the case
  EXPECT_EQ(center.BookPath(), BookPath("vqchess.obk"));
  EXPECT_EQ(center.QueryPosition(afterCannon), 1);

  EXPECT_EQ(center.ChangeBook("other.obk"), 0);
  EXPECT_EQ(center.BookPath(), BookPath("other.obk"));
  EXPECT_EQ(center.QueryPosition(afterCannon), 2);
  EXPECT_EQ(center.ChangeBook("vqchess.obk"), 0);
  EXPECT_EQ(center.QueryPosition(afterCannon), 1);
}

TEST_F(BookCenterTest, AFailedChangeKeepsTheBookInUse) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 1));
  std::ofstream(BookPath("text.obk")) << "plain text, no database at all, and long enough to be read\n";
  COpenbookCenter center(BookPath("vqchess.obk"));
  for (const char* name : {"missing.obk", "text.obk"}) {
    // Neither a missing file nor a text file replaces the book in use. The rows still come from
    // vqchess.obk, and no missing file is created.
    EXPECT_EQ(center.ChangeBook(name), -230) << name;
    EXPECT_EQ(center.BookPath(), BookPath("vqchess.obk")) << name;
    EXPECT_EQ(center.QueryPosition(afterCannon), 1) << name;
    EXPECT_EQ(center.ChangeBook("vqchess.obk"), 0) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(BookPath("missing.obk")));
}

TEST_F(BookCenterTest, ACentreWithoutBookCanLaterOpenOne) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 1));
  std::ofstream(BookPath("text.obk")) << "plain text, no database at all, and long enough to be read\n";
  for (const char* first : {"missing.obk", "text.obk"}) {
    COpenbookCenter center(BookPath(first));
    // A centre that started without a reader still refuses a bad name, then opens a good one.
    EXPECT_EQ(center.ChangeBook(first), -230) << first;
    EXPECT_EQ(center.ChangeBook("vqchess.obk"), 0) << first;
    EXPECT_EQ(center.BookPath(), BookPath("vqchess.obk")) << first;
    EXPECT_EQ(center.QueryPosition(afterCannon), 1) << first;
  }
}

TEST_F(BookCenterTest, ABookLockedByAnotherProgramIsBusyAndServesOnceItIsFree) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 30));
  const Move horse = MoveFromIccs("h9g7");
  // An exclusive transaction on the other connection blocks reads as well as writes. kShortLimits
  // keeps each busy wait short.
  book.Exec("begin exclusive");
  COpenbookCenter center(BookPath("vqchess.obk"), kShortLimits);
  EXPECT_EQ(center.QueryPosition(afterCannon), RC_BOOK_BUSY);
  EXPECT_EQ(center.PickMove(), MOVE_NONE);
  EXPECT_EQ(center.WriteValid(afterCannon, horse, 1), RC_BOOK_BUSY);
  EXPECT_EQ(center.ChangeBook("vqchess.obk"), RC_BOOK_BUSY);
  book.Exec("rollback");
  EXPECT_EQ(center.QueryPosition(afterCannon), 1);

  // Another program is about to write: lookups go on, edits are refused as busy.
  book.Exec("begin immediate");
  EXPECT_EQ(center.QueryPosition(afterCannon), 1);
  EXPECT_EQ(center.WriteValid(afterCannon, horse, 1), RC_BOOK_BUSY);
  EXPECT_EQ(center.WriteScore(afterCannon, MoveFromIccs("h7e7"), 60), RC_BOOK_BUSY);
  book.Exec("rollback");
  EXPECT_EQ(center.WriteValid(afterCannon, horse, 1), SQLITE_OK);
  // h7e7 plus h9g7 under the direct key and its mirror b9c7 under the mirror key, read back as
  // h9g7: 3 rows.
  EXPECT_EQ(center.QueryPosition(afterCannon), 3);  // the new move under both keys
}

// Once a lookup finds the book locked, lookups answer busy at once, with the position's
// legal moves and no book rows, until the back-off has passed; only then is the book tried
// again. So a locked book costs one busy wait, not one at every position shown.
TEST_F(BookCenterTest, ALockedBookIsTriedAgainOnlyAfterABackOff) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 30));
  std::chrono::steady_clock::time_point now;
  // busyWait bounds each lock wait; retryAfter is the back-off measured on the injected clock,
  // which starts at its epoch and moves only when the test moves it.
  const BookLimits limits{.busyWait = std::chrono::milliseconds(5),
                          .runLimit = std::chrono::milliseconds(50),
                          .retryAfter = std::chrono::seconds(2)};
  COpenbookCenter center(BookPath("vqchess.obk"), limits, [&] { return now; });
  ASSERT_EQ(center.QueryPosition(afterCannon), 1);

  book.Exec("begin exclusive");
  EXPECT_EQ(center.QueryPosition(start), RC_BOOK_BUSY);
  book.Exec("rollback");
  // Free again, but within the back-off the book is not asked.
  for (const CPosition* pos : {&afterCannon, &start, &afterCannon}) {
    now += std::chrono::milliseconds(600);
    EXPECT_EQ(center.QueryPosition(*pos), RC_BOOK_BUSY);
    EXPECT_EQ(center.MoveMap().size(), LegalMoveTexts(*pos).size());
    EXPECT_EQ(center.PickMove(), MOVE_NONE);
  }
  // At 2000 ms the back-off has passed and the freed book is read again.
  now += std::chrono::milliseconds(200);
  EXPECT_EQ(center.QueryPosition(afterCannon), 1);
  EXPECT_EQ(center.MoveMap().at(MoveFromIccs("h7e7")).score, 30);

  // Another book is asked at once, whatever the book before it did.
  BookFile other(BookPath("other.obk"));
  // Locking again starts a new back-off, which a change of book discards.
  book.Exec("begin exclusive");
  EXPECT_EQ(center.QueryPosition(afterCannon), RC_BOOK_BUSY);
  book.Exec("rollback");
  ASSERT_EQ(center.ChangeBook("other.obk"), 0);
  // other.obk is empty but asked at once, hence 0 rather than busy.
  EXPECT_EQ(center.QueryPosition(afterCannon), 0);
}

// A large book without its key index: a lookup runs out of time. Lookups then answer at
// once, with the position's legal moves and no book rows, until the back-off has passed, as
// for a locked book; that the book is too slow is told once, however often it is.
TEST_F(BookCenterTest, ABookTooSlowToAnswerBacksOffAndIsToldOnce) {
  // Only the schema text before its first ';' is run, so the table has no key index and a lookup
  // scans every row.
  BookFile slow(BookPath("slow.obk"), BOOK_TABLE.substr(0, BOOK_TABLE.find(';')));
  std::vector<BookRow> rows;
  // 200000 rows make that scan outlast the 1 ms runLimit.
  for (std::uint64_t key = 1; key <= 200'000; ++key) rows.push_back(Row(key, "h2e2", 1));
  rows.push_back(Row(BookKey(afterCannon), "h7e7", 30));
  slow.Add(rows);
  std::chrono::steady_clock::time_point now;
  const BookLimits limits{.busyWait = std::chrono::milliseconds(5),
                          .runLimit = std::chrono::milliseconds(1),
                          .retryAfter = std::chrono::seconds(2)};
  COpenbookCenter center(BookPath("slow.obk"), limits, [&] { return now; });
  // Nothing is told before a lookup has run out of time.
  EXPECT_FALSE(center.TakeSlowNotice());
  EXPECT_EQ(center.QueryPosition(afterCannon), RC_BOOK_SLOW);
  EXPECT_EQ(center.MoveMap().size(), LegalMoveTexts(afterCannon).size());
  EXPECT_TRUE(center.TakeSlowNotice());
  // The notice is taken once; a second take finds nothing.
  EXPECT_FALSE(center.TakeSlowNotice());

  // Quick again, but within the back-off the book is not asked.
  slow.Exec("create index bhobk_vkey on bhobk (vkey)");
  for (const CPosition* pos : {&afterCannon, &start, &afterCannon}) {
    now += std::chrono::milliseconds(600);
    EXPECT_EQ(center.QueryPosition(*pos), RC_BOOK_SLOW);
    EXPECT_EQ(center.MoveMap().size(), LegalMoveTexts(*pos).size());
    EXPECT_EQ(center.PickMove(), MOVE_NONE);
  }
  now += std::chrono::milliseconds(200);
  EXPECT_EQ(center.QueryPosition(afterCannon), 1);
  EXPECT_EQ(center.MoveMap().at(MoveFromIccs("h7e7")).score, 30);

  // Slow again: backed off again, and not told again.
  slow.Exec("drop index bhobk_vkey");
  EXPECT_EQ(center.QueryPosition(afterCannon), RC_BOOK_SLOW);
  now += std::chrono::milliseconds(600);
  EXPECT_EQ(center.QueryPosition(start), RC_BOOK_SLOW);
  // The slowness was already told for this book, so there is no second notice.
  EXPECT_FALSE(center.TakeSlowNotice());

  // Another book is asked at once, and told of once in its turn.
  ASSERT_EQ(center.ChangeBook("vqchess.obk"), 0);
  EXPECT_EQ(center.QueryPosition(afterCannon), 0);
  EXPECT_FALSE(center.TakeSlowNotice());
  // Reopening slow.obk counts as another book, so its slowness is told once more.
  ASSERT_EQ(center.ChangeBook("slow.obk"), 0);
  EXPECT_EQ(center.QueryPosition(afterCannon), RC_BOOK_SLOW);
  EXPECT_TRUE(center.TakeSlowNotice());
}

TEST_F(BookCenterTest, AChangeToALockedBookIsBusyAndKeepsTheBookInUse) {
  BookFile other(BookPath("other.obk"));
  book.Add(Row(BookKey(afterCannon), "h7e7", 1));
  other.Exec("begin exclusive");
  COpenbookCenter center(BookPath("vqchess.obk"), kShortLimits);
  // A change to a locked file is busy, and the book in use stays.
  EXPECT_EQ(center.ChangeBook("other.obk"), RC_BOOK_BUSY);
  EXPECT_EQ(center.BookPath(), BookPath("vqchess.obk"));
  EXPECT_EQ(center.QueryPosition(afterCannon), 1);
  other.Exec("rollback");
  // Once the lock is released the same change succeeds, and the empty book answers 0.
  EXPECT_EQ(center.ChangeBook("other.obk"), 0);
  EXPECT_EQ(center.QueryPosition(afterCannon), 0);
}
