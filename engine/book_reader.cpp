/*
 * Reads and edits opening-book rows in the SQLite table bhobk, keyed by a 64-bit position key and
 * a book move code. Open checks the file by preparing the row query and counting its columns
 * before it keeps the connection. Query and write methods need an open connection and return -300
 * without one. Queries step through all rows of a key, skip rows marked 0 or whose move does not
 * decode, and fill the caller's map. Writes first look the pair up with FindMove, then update,
 * insert or leave it alone.
 */
#include "book_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>

#include "book_square.h"
#include "number_text.h"

namespace {
constexpr int NOT_OPEN = -300;
constexpr int OPEN_FAILED = -230;

// Rows are read with "select *", so the cells are taken by position.
constexpr int COLUMN_MOVE = 2;
constexpr int COLUMN_SCORE = 3;
constexpr int COLUMN_RED_WINS = 4;
constexpr int COLUMN_DRAWS = 5;
constexpr int COLUMN_BLACK_WINS = 6;
constexpr int COLUMN_VALID = 7;
constexpr int COLUMN_COMMENT = 8;
// The fewest columns Open accepts; a table with fewer is not taken as a book.
constexpr int COLUMN_NB = 9;

constexpr const char* SELECT_ROWS = "select * from bhobk where vkey = ?";
constexpr const char* SELECT_ROW = "select * from bhobk where vkey = ? and vmove = ?";
constexpr const char* SWITCH_ON = "update bhobk set vvalid = 1, vscore = 999999 where vkey = ? and vmove = ?";
constexpr const char* SWITCH_OFF = "update bhobk set vvalid = 0 where vkey = ? and vmove = ?";
constexpr const char* INSERT_MOVE = "insert into bhobk (vkey, vmove, vscore, vvalid) values (?, ?, 999999, ?)";
constexpr const char* SET_SCORE = "update bhobk set vscore = ? where vkey = ? and vmove = ?";

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Keys are stored as their 64-bit pattern in SQLite's signed integer.
std::int64_t KeyValue(std::uint64_t key) { return static_cast<std::int64_t>(key); }

// Prepares the SQL with the values bound in order; SQLite's result code.
int Prepare(sqlite3* db, const char* sql, std::initializer_list<std::int64_t> values, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  // The handle is owned before the result is checked, so whatever prepare hands back is finalized
  // on every path.
  statement.reset(raw);
  if (rc != SQLITE_OK) return rc;
  int index = 0;
  // SQLite parameters count from 1: for {key, move}, key binds to the first ? and move to the
  // second.
  for (std::int64_t value : values) sqlite3_bind_int64(raw, ++index, value);
  return SQLITE_OK;
}

// Runs a statement that yields no rows; SQLITE_DONE becomes SQLITE_OK, so success reads as 0 to
// callers.
int Execute(sqlite3* db, const char* sql, std::initializer_list<std::int64_t> values) {
  Statement statement;
  int rc = Prepare(db, sql, values, statement);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement.get());
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Cells arrive as texts: NULL is an empty text, which reads as -1 like any non-number.
std::string TextCell(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  // The length is read after the text call, so it counts the converted text of a numeric cell.
  return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

int IntCell(sqlite3_stmt* row, int column) { return StrToInt(TextCell(row, column)); }

// Clamps at 0, so a NULL or non-numeric score or tally, which reads -1, counts as 0.
int CountCell(sqlite3_stmt* row, int column) { return std::max(IntCell(row, column), 0); }
}  // namespace

void CBingheObRead::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }

int CBingheObRead::Open(const std::string& path) {
  // Closing first means a failed open leaves the reader closed rather than on the previous book.
  Close();
  sqlite3* raw = nullptr;
  // Without a create flag, a missing file fails instead of becoming an empty database.
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite hands out a handle even when the open fails; it is closed on every path.
  std::unique_ptr<sqlite3, Closer> connection(raw);
  if (rc != SQLITE_OK) return OPEN_FAILED;
  // A file that is no database, or lacks the table or its columns, is no book.
  Statement rows;
  // Only preparation and the column count are checked; no row is read.
  if (Prepare(raw, SELECT_ROWS, {0}, rows) != SQLITE_OK || sqlite3_column_count(rows.get()) < COLUMN_NB) {
    return OPEN_FAILED;
  }
  // Kept only once every check has passed; an early return closes it through the unique_ptr.
  db = std::move(connection);
  return 0;
}

int CBingheObRead::QueryKey(std::uint64_t key, BookMoveMap& map) const { return QueryRows(key, map, false); }

int CBingheObRead::QueryKeyMirror(std::uint64_t key, BookMoveMap& map) const { return QueryRows(key, map, true); }

int CBingheObRead::QueryRows(std::uint64_t key, BookMoveMap& map, bool mirror) const {
  if (!IsOpen()) return NOT_OPEN;
  Statement rows;
  // A failed prepare reads as zero rows taken, not as an error code.
  if (Prepare(db.get(), SELECT_ROWS, {KeyValue(key)}, rows) != SQLITE_OK) return 0;
  int taken = 0;
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    const int valid = IntCell(row, COLUMN_VALID);
    // Only 0 excludes a row; a NULL or non-numeric mark reads -1 and is kept.
    if (valid == 0) continue;
    const std::optional<Move> move = MoveFromBookMove(IntCell(row, COLUMN_MOVE));
    if (!move) continue;
    // A later row with the same move replaces the earlier entry, yet both are counted in taken.
    map[mirror ? MirrorMove(*move) : *move] = BookEntry{
        .valid = valid,
        .score = CountCell(row, COLUMN_SCORE),
        .redWins = CountCell(row, COLUMN_RED_WINS),
        .draws = CountCell(row, COLUMN_DRAWS),
        .blackWins = CountCell(row, COLUMN_BLACK_WINS),
        .comment = TextCell(row, COLUMN_COMMENT),
    };
    ++taken;
  }
  return taken;
}

// Passes db.get() without checking it, so callers test IsOpen first.
int CBingheObRead::FindMove(std::uint64_t key, int bookMove) const {
  Statement row;
  const int rc = Prepare(db.get(), SELECT_ROW, {KeyValue(key), bookMove}, row);
  return rc == SQLITE_OK ? sqlite3_step(row.get()) : rc;
}

int CBingheObRead::AddMove(std::uint64_t key, Move move, int valid) {
  if (!IsOpen()) return NOT_OPEN;
  const int bookMove = BookMove(move);
  switch (const int found = FindMove(key, bookMove)) {
    case SQLITE_ROW:
      // On an existing row, valid 1 marks it valid and sets its score; any other value, such as 2,
      // marks it 0.
      return Execute(db.get(), valid == 1 ? SWITCH_ON : SWITCH_OFF, {KeyValue(key), bookMove});
    case SQLITE_DONE:
      // A new row stores valid exactly as given, so 2 is stored as 2.
      return Execute(db.get(), INSERT_MOVE, {KeyValue(key), bookMove, valid});
    default:
      return found;
  }
}

int CBingheObRead::SetScore(std::uint64_t key, Move move, int score) {
  if (!IsOpen()) return NOT_OPEN;
  const int bookMove = BookMove(move);
  switch (const int found = FindMove(key, bookMove)) {
    case SQLITE_ROW:
      return Execute(db.get(), SET_SCORE, {score, KeyValue(key), bookMove});
    case SQLITE_DONE:
      // A move the book lacks is not added, and this returns the same 0 as a successful update.
      return 0;
    default:
      return found;
  }
}

std::shared_ptr<CBingheObRead> MakeBookReader(const std::string& path) {
  auto reader = std::make_shared<CBingheObRead>();
  // The open result is dropped; callers learn of a failure through IsOpen.
  reader->Open(path);
  return reader;
}
