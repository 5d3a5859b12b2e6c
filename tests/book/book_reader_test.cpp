/*
 * Tests CBingheObRead against SQLite book files that BookFile builds in a temporary directory.
 * Lookups merge a key's rows into a BookMoveMap, and AddMove and SetScore edit rows. The tests pin
 * the return codes for each failure: -300 for a closed reader, -230 for a refused file, and
 * RC_BOOK_BUSY, RC_BOOK_SLOW or SQLite codes for locks and time limits. BookReaderShortLimits
 * swaps in kShortLimits so that lock and timeout cases end quickly. SleepCountingVfs lets a test
 * see that a connection is waiting on a lock.
 */
#include "book_reader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "board_text.h"
#include "book_rows.h"
#include "temp_program_dir.h"
#include "wait_limit.h"

namespace {
constexpr std::uint64_t kKey = 0x0123456789ABCDEFULL;
const Move kH2e2 = MoveFromIccs("h2e2");
const Move kB2e2 = MoveFromIccs("b2e2");
const Move kH0g2 = MoveFromIccs("h0g2");

std::string File(const TempProgramDir& dir, const std::string& name) { return (dir.Path() / name).string(); }

class BookReaderTest : public testing::Test {
 protected:
  // Lookups are not cut short on a busy machine: the limits have tests of their own.
  explicit BookReaderTest(BookLimits limits = {.runLimit = kWaitLimit}) : reader(limits) {}
  void SetUp() override { ASSERT_EQ(reader.Open(path), 0); }

  // Members are built in declaration order: the directory, then the path, then BookFile creating
  // the book. The reader opens that book only in SetUp.
  TempProgramDir dir;
  std::string path = File(dir, "test.obk");
  BookFile book{path};
  CBingheObRead reader;
};

class BookReaderShortLimits : public BookReaderTest {
 protected:
  BookReaderShortLimits() : BookReaderTest(kShortLimits) {}
};

}  // namespace

TEST_F(BookReaderTest, QueryTakesValidRowsWithTheirCells) {
  book.Add(BookRow{.key = kKey,
                   .move = 170 * 256 + 167,  // h2e2
                   .score = 120,
                   .redWins = 7,
                   .draws = 3,
                   .blackWins = 2,
                   .valid = 1,
                   .comment = "\xE4\xB8\xAD\xE7\x82\xAE"});  // 中炮 in UTF-8
  book.Add(Row(kKey, "b2e2", 90, 0));                        // switched off
  book.Add(Row(kKey + 1, "h0g2", 50));                       // another position

  BookMoveMap map;
  // A mark of 0 drops the b2e2 row, and the row for kKey + 1 is not read. The return value counts
  // the rows taken.
  EXPECT_EQ(reader.QueryKey(kKey, map), 1);
  ASSERT_EQ(map.size(), 1u);
  const BookEntry& entry = map.at(kH2e2);
  EXPECT_EQ(entry.valid, 1);
  EXPECT_EQ(entry.score, 120);
  EXPECT_EQ(entry.redWins, 7);
  EXPECT_EQ(entry.draws, 3);
  EXPECT_EQ(entry.blackWins, 2);
  EXPECT_EQ(entry.comment, "\xE4\xB8\xAD\xE7\x82\xAE");
}

TEST_F(BookReaderTest, MirrorQueryMirrorsTheMoves) {
  book.Add(Row(kKey, "h2e2", 10));
  BookMoveMap map;
  // The row stores h2e2, and the mirror query hands it back as b2e2, its image with the files
  // swapped left to right.
  EXPECT_EQ(reader.QueryKeyMirror(kKey, map), 1);
  ASSERT_EQ(map.count(kB2e2), 1u);
  EXPECT_EQ(map.at(kB2e2).score, 10);
}

TEST_F(BookReaderTest, RowsReplaceEntriesOfTheirMoveAndKeepTheOthers) {
  book.Add(Row(kKey, "h2e2", 10));
  BookMoveMap map;
  map[kH2e2].score = 1;
  map[kH0g2].score = 5;
  // QueryKey does not clear the map. The h2e2 entry is overwritten with the row's score of 10,
  // while h0g2, which has no row, keeps 5.
  EXPECT_EQ(reader.QueryKey(kKey, map), 1);
  EXPECT_EQ(map.at(kH2e2).score, 10);
  EXPECT_EQ(map.at(kH0g2).score, 5);
}

TEST_F(BookReaderTest, NullAndNegativeCellsReadAsNothing) {
  book.Add(BookRow{.key = kKey,
                   .move = BookMove(kH2e2),
                   .score = -5,
                   .redWins = -1,
                   .draws = std::nullopt,
                   .blackWins = -100,
                   .valid = std::nullopt,
                   .comment = std::nullopt});
  book.Add(BookRow{.key = kKey, .move = BookMove(kB2e2), .score = std::nullopt, .valid = -3});
  BookMoveMap map;
  // Both rows count. A NULL mark and the negative mark -3 are taken like any mark other than 0.
  EXPECT_EQ(reader.QueryKey(kKey, map), 2);
  const BookEntry& nulls = map.at(kH2e2);
  EXPECT_NE(nulls.valid, 0);  // a NULL mark counts as on
  EXPECT_EQ(nulls.score, 0);
  EXPECT_EQ(nulls.redWins, 0);
  EXPECT_EQ(nulls.draws, 0);
  EXPECT_EQ(nulls.blackWins, 0);
  EXPECT_EQ(nulls.comment, "");
  // A negative mark is kept as it is, while negative scores and counts read as 0.
  EXPECT_EQ(map.at(kB2e2).valid, -3);
  EXPECT_EQ(map.at(kB2e2).score, 0);
}

TEST_F(BookReaderTest, RowsWithAnOffBoardOrMissingMoveAreSkipped) {
  // Each of these lacks a usable move: 0, a move ending on square 0, a move starting on square 2,
  // a negative value, and NULL.
  for (BookCell move : {BookCell(0), BookCell(170 * 256), BookCell(2 * 256 + 167), BookCell(-1), BookCell()}) {
    book.Add(BookRow{.key = kKey, .move = move, .score = 1});
  }
  // Raw SQL adds moves stored as text and as a real number, which must be skipped too. The key
  // goes in as a signed 64-bit value because SQLite integers are signed.
  book.Exec("insert into bhobk (vkey, vmove, vvalid) values (" + std::to_string(std::int64_t(kKey)) +
            ", 'h2e2', 1), (" + std::to_string(std::int64_t(kKey)) + ", 1.5, 1)");
  book.Add(Row(kKey, "h2e2", 3));
  BookMoveMap map;
  EXPECT_EQ(reader.QueryKey(kKey, map), 1);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at(kH2e2).score, 3);
}

TEST_F(BookReaderTest, KeysAtAndAboveTwoToTheSixtyThreeAreDistinct) {
  const std::uint64_t keys[] = {0x8000000000000000ULL, 0x8000000000000001ULL, 0xFFFFFFFFFFFFFFFFULL,
                                0xFFFFFFFFFFFFFFFEULL, 0x7FFFFFFFFFFFFFFFULL};
  // Keys at or above 2^63 are stored as negative integers. Scores 1 to 5 show that each lookup
  // found its own row.
  for (std::size_t i = 0; i < std::size(keys); ++i) book.Add(Row(keys[i], "h2e2", BookCell(i + 1)));
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    BookMoveMap map;
    EXPECT_EQ(reader.QueryKey(keys[i], map), 1) << i;
    EXPECT_EQ(map[kH2e2].score, int(i + 1)) << i;
  }
  ASSERT_EQ(reader.AddMove(0xFFFFFFFFFFFFFFF0ULL, kH0g2, 1), SQLITE_OK);
  // AddMove writes exactly the key it was given, and the neighbouring key stays empty.
  EXPECT_EQ(book.Rows(0xFFFFFFFFFFFFFFF0ULL).size(), 1u);
  EXPECT_TRUE(book.Rows(0xFFFFFFFFFFFFFFF1ULL).empty());
}

TEST_F(BookReaderTest, SwitchingOnAMissingMoveInsertsItWithTheTopScore) {
  ASSERT_EQ(reader.AddMove(kKey, kH2e2, 1), SQLITE_OK);
  // Switching on a move that has no row inserts it with score 999999.
  EXPECT_EQ(book.Rows(kKey), std::vector<BookRow>{Added(kKey, "h2e2", 999999, 1)});
  // Switching it off touches only the mark.
  ASSERT_EQ(reader.AddMove(kKey, kH2e2, 0), SQLITE_OK);
  EXPECT_EQ(book.Rows(kKey), std::vector<BookRow>{Added(kKey, "h2e2", 999999, 0)});
}

TEST_F(BookReaderTest, SwitchingExistingMovesAndAddingOneSwitchedOff) {
  book.Add(Row(kKey, "h2e2", 40, 0));
  book.Add(Row(kKey, "b2e2", 40, 1));
  ASSERT_EQ(reader.AddMove(kKey, kH2e2, 1), SQLITE_OK);
  ASSERT_EQ(reader.AddMove(kKey, kB2e2, 0), SQLITE_OK);
  ASSERT_EQ(reader.AddMove(kKey, kH0g2, 0), SQLITE_OK);
  // Switching on an existing move raises its score to 999999, while switching one off keeps its
  // score of 40. A move added while switched off still gets 999999.
  const std::vector<BookRow> expected = {Row(kKey, "b2e2", 40, 0), Row(kKey, "h2e2", 999999, 1),
                                         Added(kKey, "h0g2", 999999, 0)};
  EXPECT_EQ(book.Rows(kKey), expected);
}

TEST_F(BookReaderTest, ScoreChangesOnlyExistingRows) {
  book.Add(Row(kKey, "h2e2", 40));
  EXPECT_EQ(reader.SetScore(kKey, kH2e2, 77), SQLITE_OK);
  EXPECT_EQ(book.Rows(kKey)[0].score, 77);
  // SQLITE_OK is 0, so a score for a missing move also returns 0. The row count shows that nothing
  // was inserted.
  EXPECT_EQ(reader.SetScore(kKey, kB2e2, 55), 0);
  EXPECT_EQ(book.Rows(kKey).size(), 1u);
}

TEST_F(BookReaderTest, AFailedLookupBeforeAnEditIsReported) {
  book.Exec("drop table bhobk");
  BookMoveMap map;
  // With the table gone, QueryKey reports 0 rows, while both edits return SQLITE_ERROR.
  EXPECT_EQ(reader.QueryKey(kKey, map), 0);
  EXPECT_EQ(reader.AddMove(kKey, kH2e2, 1), SQLITE_ERROR);
  EXPECT_EQ(reader.SetScore(kKey, kH2e2, 1), SQLITE_ERROR);
}

TEST_F(BookReaderTest, AClosedReaderRefusesEverything) {
  reader.Close();
  BookMoveMap map;
  EXPECT_EQ(reader.QueryKey(kKey, map), -300);
  EXPECT_EQ(reader.QueryKeyMirror(kKey, map), -300);
  EXPECT_EQ(reader.AddMove(kKey, kH2e2, 1), -300);
  EXPECT_EQ(reader.SetScore(kKey, kH2e2, 1), -300);
  // The refused edits wrote nothing.
  EXPECT_TRUE(book.Rows(kKey).empty());
}

TEST_F(BookReaderTest, AKeyWithMoreRowsThanAnyPositionIsReadOnlyInPart) {
  book.Add(std::vector<BookRow>(BOOK_ROWS_PER_KEY + 5, Row(kKey, "h2e2", 1)));
  book.Add(Row(kKey + 1, "h2e2", 2));
  BookMoveMap map;
  // Rows past BOOK_ROWS_PER_KEY are not read, and a lookup of another key right after still gets
  // its one row.
  EXPECT_EQ(reader.QueryKey(kKey, map), BOOK_ROWS_PER_KEY);
  EXPECT_EQ(reader.QueryKey(kKey + 1, map), 1);
}

// The book turns into one whose rows never end after it was opened: a lookup says the book is
// too slow.
TEST_F(BookReaderShortLimits, AStatementThatRunsOutOfTimeFailsAndAQueryTakesNothing) {
  book.Exec("drop table bhobk; " + std::string(ENDLESS_VIEW));
  BookMoveMap map;
  // This preset entry shows that a lookup which runs out of time leaves the map as it was.
  map[kH0g2].score = 5;
  for (std::uint64_t key : {std::uint64_t(1), kKey}) {
    EXPECT_EQ(reader.QueryKey(key, map), RC_BOOK_SLOW) << key;
    EXPECT_EQ(reader.QueryKeyMirror(key, map), RC_BOOK_SLOW) << key;
    ASSERT_EQ(map.size(), 1u) << key;
    EXPECT_EQ(map.at(kH0g2).score, 5) << key;
  }
  // Edits report SQLite's interrupt code rather than RC_BOOK_SLOW.
  EXPECT_EQ(reader.AddMove(kKey, kH2e2, 1), SQLITE_INTERRUPT);
  EXPECT_EQ(reader.SetScore(kKey, kH2e2, 1), SQLITE_INTERRUPT);
}

TEST_F(BookReaderShortLimits, AnEditThatRunsOutOfTimeIsUndoneAndTheFileKeepsItsSize) {
  book.Add(Row(kKey, "h2e2", 40));
  book.Exec(std::string(ENDLESS_TRIGGERS));
  // The size is taken after the triggers are in place, so only the edits could change it.
  const auto size = std::filesystem::file_size(path);
  EXPECT_EQ(reader.AddMove(kKey, kB2e2, 1), SQLITE_INTERRUPT);  // an insert
  EXPECT_EQ(reader.AddMove(kKey, kH2e2, 0), SQLITE_INTERRUPT);  // an update
  EXPECT_EQ(reader.SetScore(kKey, kH2e2, 7), SQLITE_INTERRUPT);
  // Each interrupted edit is undone. The size, the row and later lookups are all as before.
  EXPECT_EQ(std::filesystem::file_size(path), size);
  EXPECT_EQ(book.Rows(kKey), std::vector<BookRow>{Row(kKey, "h2e2", 40)});
  BookMoveMap map;
  EXPECT_EQ(reader.QueryKey(kKey, map), 1);
}

// Another program writes, is about to write, or reads in a transaction.
TEST_F(BookReaderShortLimits, ABookLockedByAnotherProgramIsBusyUntilItIsFree) {
  book.Add(Row(kKey, "h2e2", 40));
  const struct {
    const char* lock;
    int open;
    int query;
  } cases[] = {
      {"begin exclusive", RC_BOOK_BUSY, RC_BOOK_BUSY},
      {"begin immediate", 0, 1},
      {"begin; select count(*) from bhobk", 0, 1},
  };
  // An exclusive lock stops even a new reader from opening, and it stops the open reader's lookup
  // too. An immediate lock or an open read transaction still allows opening and reading, but every
  // edit reports RC_BOOK_BUSY.
  for (const auto& c : cases) {
    book.Exec(c.lock);
    // A fresh reader per case opens while the lock is held.
    CBingheObRead other(kShortLimits);
    EXPECT_EQ(other.Open(path), c.open) << c.lock;
    EXPECT_EQ(other.IsBusy(), c.open == RC_BOOK_BUSY) << c.lock;
    BookMoveMap map;
    EXPECT_EQ(reader.QueryKey(kKey, map), c.query) << c.lock;
    EXPECT_EQ(reader.AddMove(kKey, kB2e2, 1), RC_BOOK_BUSY) << c.lock;
    EXPECT_EQ(reader.SetScore(kKey, kH2e2, 7), RC_BOOK_BUSY) << c.lock;
    book.Exec("rollback");
    // After the rollback, the same reader object opens the book again and is no longer marked
    // busy.
    EXPECT_EQ(other.Open(path), 0) << c.lock;
    EXPECT_FALSE(other.IsBusy()) << c.lock;
  }
  EXPECT_EQ(book.Rows(kKey), std::vector<BookRow>{Row(kKey, "h2e2", 40)});
  // The fixture reader was opened before any lock, so its earlier busy refusals do not stop later
  // edits.
  EXPECT_EQ(reader.AddMove(kKey, kB2e2, 1), SQLITE_OK);
  EXPECT_EQ(reader.SetScore(kKey, kH2e2, 7), SQLITE_OK);
  EXPECT_EQ(book.Rows(kKey), (std::vector<BookRow>{Added(kKey, "b2e2", 999999), Row(kKey, "h2e2", 7)}));
}

namespace {
// While it lives, connections opened get the default VFS with its sleeps counted. SQLite's busy
// wait sleeps through it between its tries, so a count above 0 says that a connection met a
// lock and waits for it.
class SleepCountingVfs {
 public:
  // Copies the default VFS and replaces only xSleep, so every file call still goes to the base.
  // Registering with 1 makes this copy the default for connections opened later.
  SleepCountingVfs() : vfs_(*base_) {
    // The base's own data stays: its files are opened with it.
    vfs_.zName = "sleep_counting";
    // xSleep is a plain function pointer and the lambda cannot capture, so the count and the base
    // live in static members.
    vfs_.xSleep = [](sqlite3_vfs*, int microseconds) {
      sleeps_.fetch_add(1);
      return base_->xSleep(base_, microseconds);
    };
    // Each instance starts counting from 0.
    sleeps_.store(0);
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Unregistering keeps later connections off this VFS once the test ends.
  ~SleepCountingVfs() { sqlite3_vfs_unregister(&vfs_); }
  SleepCountingVfs(const SleepCountingVfs&) = delete;
  SleepCountingVfs& operator=(const SleepCountingVfs&) = delete;

  static int Sleeps() { return sleeps_.load(); }

 private:
  // This is looked up at static initialization, before any instance registers itself, so it is the
  // VFS that was the default at that point.
  static inline sqlite3_vfs* const base_ = sqlite3_vfs_find(nullptr);
  static inline std::atomic<int> sleeps_{0};
  // SQLite keeps a pointer to this struct while it is registered, which is why copying is deleted.
  sqlite3_vfs vfs_;
};
}  // namespace

TEST_F(BookReaderTest, AnEditWaitsForALockThatIsSoonGone) {
  const SleepCountingVfs vfs;
  // This reader is opened while the counting VFS is the default, and it gets a busy wait of
  // kWaitLimit.
  CBingheObRead patient(BookLimits{.busyWait = kWaitLimit});
  ASSERT_EQ(patient.Open(path), 0);
  book.Exec("begin exclusive");
  auto edit = std::async(std::launch::async, [&] { return patient.AddMove(kKey, kH2e2, 1); });
  // The lock goes only once the edit waits for it.
  ASSERT_TRUE(WaitUntil([] { return SleepCountingVfs::Sleeps() > 0; }));
  // The edit is still running after it has slept, which shows it waits instead of failing.
  EXPECT_EQ(edit.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  book.Exec("commit");
  // Once the lock is released by the commit, the waiting edit succeeds.
  EXPECT_EQ(edit.get(), SQLITE_OK);
  EXPECT_EQ(book.Rows(kKey), std::vector<BookRow>{Added(kKey, "h2e2", 999999)});
}

TEST(BookReaderOpen, AMissingFileIsNotCreated) {
  TempProgramDir dir;
  const std::string path = File(dir, "missing.obk");
  CBingheObRead reader;
  // Opening a missing file gives -230, and the file is not created.
  EXPECT_EQ(reader.Open(path), -230);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(MakeBookReader(path)->IsOpen());
  BookMoveMap map;
  // After a failed open, the reader acts as closed.
  EXPECT_EQ(reader.QueryKey(kKey, map), -300);
}

TEST(BookReaderOpen, FilesThatAreNoBookAreRefused) {
  TempProgramDir dir;
  {
    std::ofstream(File(dir, "text.obk")) << "not a database, just some text long enough to be read\n";
    BookFile(File(dir, "other.obk"), "create table moves (vkey integer, vmove integer)");
    // This one has the bhobk table but lacks the vmemo and vindex columns that the accepted
    // schemas below carry.
    BookFile(File(dir, "short.obk"),
             "create table bhobk (id integer, vkey integer, vmove integer, vscore integer, "
             "vwin integer, vdraw integer, vlost integer, vvalid integer)");
  }
  for (const char* name : {"text.obk", "other.obk", "short.obk"}) {
    CBingheObRead reader;
    EXPECT_EQ(reader.Open(File(dir, name)), -230) << name;
    EXPECT_FALSE(reader.IsOpen()) << name;
  }
}

TEST(BookReaderOpen, OnlyARealTableNamedBhobkIsABook) {
  TempProgramDir dir;
  const struct {
    const char* name;
    std::string schema;
    int open;
  } cases[] = {
      {"endless.obk", std::string(ENDLESS_VIEW), -230},
      {"view.obk",
       "create table moves (id, vkey, vmove, vscore, vwin, vdraw, vlost, vvalid, vmemo, vindex);"
       "create view bhobk as select * from moves",
       -230},
      {"virtual.obk",
       "create virtual table bhobk using fts5 (id, vkey, vmove, vscore, vwin, vdraw, vlost, vvalid, vmemo, vindex)",
       -230},
      {"capitals.obk", "create table BHOBK (id, vkey, vmove, vscore, vwin, vdraw, vlost, vvalid, vmemo, vindex)", 0},
  };
  // SQL names ignore case, so a table called BHOBK passes. A view or a virtual table named bhobk
  // does not.
  for (const auto& c : cases) {
    BookFile(File(dir, c.name), c.schema);
    CBingheObRead reader(kShortLimits);
    EXPECT_EQ(reader.Open(File(dir, c.name)), c.open) << c.name;
    EXPECT_EQ(reader.IsOpen(), c.open == 0) << c.name;
  }
}

TEST(BookReaderOpen, OpeningAnotherFileLeavesTheFirst) {
  TempProgramDir dir;
  BookFile first(File(dir, "first.obk"));
  BookFile second(File(dir, "second.obk"));
  first.Add(Row(kKey, "h2e2", 1));
  CBingheObRead reader;
  ASSERT_EQ(reader.Open(File(dir, "first.obk")), 0);
  ASSERT_EQ(reader.Open(File(dir, "second.obk")), 0);
  BookMoveMap map;
  // The second open replaced the first, and the second book is empty.
  EXPECT_EQ(reader.QueryKey(kKey, map), 0);
  // A failed open leaves the reader closed rather than still on the second book.
  EXPECT_EQ(reader.Open(File(dir, "none.obk")), -230);
  EXPECT_FALSE(reader.IsOpen());
}

// Root may write any file, so the checks run in a child that gives up root first.
TEST(BookReaderOpen, AReadOnlyBookIsReadAndRefusesEdits) {
  TempProgramDir dir;
  const std::string path = File(dir, "readonly.obk");
  BookFile book(path);
  book.Add(Row(kKey, "h2e2", 8));
  // The unprivileged child must be able to enter the directory, and the file itself allows reading
  // only.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // The check runs in a forked child. _Exit ends it without destructors or exit handlers, so the
  // child's copies of the fixtures are not torn down. If the child is root and cannot drop root,
  // it exits with 2.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
        CBingheObRead reader;
        BookMoveMap map;
        const bool ok = reader.Open(path) == 0 && reader.QueryKey(kKey, map) == 1 && map[kH2e2].score == 8 &&
                        reader.AddMove(kKey, kB2e2, 1) == SQLITE_READONLY &&
                        reader.SetScore(kKey, kH2e2, 9) == SQLITE_READONLY;
        std::_Exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // The parent sees the file unchanged after the child's refused edits.
  EXPECT_EQ(book.Rows(kKey), std::vector<BookRow>{Row(kKey, "h2e2", 8)});
}
