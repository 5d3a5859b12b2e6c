// The program's only access to a book file: an SQLite database with the table bhobk.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "book_entry.h"
#include "result_codes.h"

struct sqlite3;
struct sqlite3_stmt;

// The UI thread waits on a book for so long at most: for another program's lock, and then
// for each statement to run. A statement that runs out of time is stopped and rolled back.
inline constexpr std::chrono::milliseconds BOOK_BUSY_WAIT{200};
inline constexpr std::chrono::milliseconds BOOK_RUN_LIMIT{500};
// A book found locked is not looked into again before this has passed.
inline constexpr std::chrono::milliseconds BOOK_RETRY_AFTER{2000};
// Rows read for one key: far more than any position has moves.
inline constexpr int BOOK_ROWS_PER_KEY = 10'000;

struct BookLimits {
  std::chrono::milliseconds busyWait = BOOK_BUSY_WAIT;
  std::chrono::milliseconds runLimit = BOOK_RUN_LIMIT;
  std::chrono::milliseconds retryAfter = BOOK_RETRY_AFTER;
};

class CBingheObRead {
 public:
  explicit CBingheObRead(BookLimits limits = {}) : limits(limits) {}
  // SQLite keeps a pointer to the reader for its time checks.
  CBingheObRead(const CBingheObRead&) = delete;
  CBingheObRead& operator=(const CBingheObRead&) = delete;

  // Opens an existing book read-write; never creates one. 0; RC_BOOK_OPEN_FAILED when the
  // file cannot be opened or holds no real table bhobk with all its columns; RC_BOOK_BUSY
  // when it is locked. A locked book may answer again later.
  int Open(const std::string& path);
  void Close() {
    db.reset();
    busy = false;
  }
  bool IsOpen() const { return db != nullptr; }
  // The last open found the book locked.
  bool IsBusy() const { return busy; }

  // Rows of a key into the map (replacing entries of the same move): the number taken,
  // RC_BOOK_BUSY, RC_BOOK_SLOW when the query ran out of time, or RC_BOOK_CLOSED. A failed
  // query takes none.
  int QueryKey(std::uint64_t key, BookMoveMap& map) const;
  // The same, with each move mirrored left-right.
  int QueryKeyMirror(std::uint64_t key, BookMoveMap& map) const;

  // Sets a move's valid mark, adding the move when the book lacks it. SQLite's result
  // (SQLITE_INTERRUPT when out of time), RC_BOOK_BUSY, RC_BOOK_CLOSED not open.
  int AddMove(std::uint64_t key, Move move, int valid);
  // Changes the score of a move the book has; 0 when it has none. Results as AddMove.
  int SetScore(std::uint64_t key, Move move, int score);

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;
  using Clock = std::chrono::steady_clock;

  // SQLite's progress callback: non-zero stops the statement.
  static int OutOfTime(void* reader);
  int CheckBook();
  // Prepares the SQL with the values bound in order and starts its run time; SQLite's result.
  int Prepare(const char* sql, std::initializer_list<std::int64_t> values, Statement& statement) const;
  int Execute(const char* sql, std::initializer_list<std::int64_t> values);
  int QueryRows(std::uint64_t key, BookMoveMap& map, bool mirror) const;
  // The first step of the one-row query: SQLITE_ROW, SQLITE_DONE or an error.
  int FindMove(std::uint64_t key, int bookMove) const;

  BookLimits limits;
  mutable Clock::time_point deadline;
  std::unique_ptr<sqlite3, Closer> db;
  bool busy = false;
};

// Opened on the path; an open failure leaves it closed.
std::shared_ptr<CBingheObRead> MakeBookReader(const std::string& path, BookLimits limits = {});
