#include "book_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "book_square.h"
#include "number_text.h"

namespace {
// Rows are read with "select *", so the cells are taken by position.
constexpr int COLUMN_MOVE = 2;
constexpr int COLUMN_SCORE = 3;
constexpr int COLUMN_RED_WINS = 4;
constexpr int COLUMN_DRAWS = 5;
constexpr int COLUMN_BLACK_WINS = 6;
constexpr int COLUMN_VALID = 7;
constexpr int COLUMN_COMMENT = 8;
constexpr int COLUMN_NB = 9;

// Only a table with rows of its own: a view or a virtual table of that name may compute
// its rows without end.
constexpr const char* FIND_TABLE =
    "select 1 from sqlite_master where type = 'table' and name = 'bhobk' collate nocase and rootpage > 0";
constexpr const char* SELECT_ROWS = "select * from bhobk where vkey = ?";
constexpr const char* SELECT_ROW = "select * from bhobk where vkey = ? and vmove = ?";
constexpr const char* SWITCH_ON = "update bhobk set vvalid = 1, vscore = 999999 where vkey = ? and vmove = ?";
constexpr const char* SWITCH_OFF = "update bhobk set vvalid = 0 where vkey = ? and vmove = ?";
constexpr const char* INSERT_MOVE = "insert into bhobk (vkey, vmove, vscore, vvalid) values (?, ?, 999999, ?)";
constexpr const char* SET_SCORE = "update bhobk set vscore = ? where vkey = ? and vmove = ?";

// SQLite steps between two looks at the clock.
constexpr int PROGRESS_STEPS = 1000;

// Another program's lock outlasting the busy wait, else the given failure.
int BusyOr(int rc, int failure) { return rc == SQLITE_BUSY ? RC_BOOK_BUSY : failure; }

// Keys are stored as their 64-bit pattern in SQLite's signed integer.
std::int64_t KeyValue(std::uint64_t key) { return static_cast<std::int64_t>(key); }

// Cells arrive as texts: NULL is an empty text, which reads as -1 like any non-number.
std::string TextCell(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

int IntCell(sqlite3_stmt* row, int column) { return StrToInt(TextCell(row, column)); }

int CountCell(sqlite3_stmt* row, int column) { return std::max(IntCell(row, column), 0); }

// The entry of a switched-on row with a move on the board.
std::optional<std::pair<Move, BookEntry>> RowEntry(sqlite3_stmt* row, bool mirror) {
  const int valid = IntCell(row, COLUMN_VALID);
  if (valid == 0) return std::nullopt;
  const std::optional<Move> move = MoveFromBookMove(IntCell(row, COLUMN_MOVE));
  if (!move) return std::nullopt;
  return std::pair(mirror ? MirrorMove(*move) : *move, BookEntry{
                                                           .valid = valid,
                                                           .score = CountCell(row, COLUMN_SCORE),
                                                           .redWins = CountCell(row, COLUMN_RED_WINS),
                                                           .draws = CountCell(row, COLUMN_DRAWS),
                                                           .blackWins = CountCell(row, COLUMN_BLACK_WINS),
                                                           .comment = TextCell(row, COLUMN_COMMENT),
                                                       });
}
}  // namespace

void CBingheObRead::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }

void CBingheObRead::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

int CBingheObRead::OutOfTime(void* reader) {
  return Clock::now() > static_cast<const CBingheObRead*>(reader)->deadline ? 1 : 0;
}

int CBingheObRead::Prepare(const char* sql, std::initializer_list<std::int64_t> values, Statement& statement) const {
  sqlite3_stmt* raw = nullptr;
  deadline = Clock::now() + limits.runLimit;
  const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
  statement.reset(raw);
  if (rc != SQLITE_OK) return rc;
  int index = 0;
  for (std::int64_t value : values) sqlite3_bind_int64(raw, ++index, value);
  return SQLITE_OK;
}

int CBingheObRead::Execute(const char* sql, std::initializer_list<std::int64_t> values) {
  Statement statement;
  int rc = Prepare(sql, values, statement);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
  return rc == SQLITE_DONE ? SQLITE_OK : BusyOr(rc, rc);
}

int CBingheObRead::Open(const std::string& path) {
  Close();
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite hands out a handle even when the open fails; it is closed on every failure.
  db.reset(raw);
  const int result = rc == SQLITE_OK ? CheckBook() : RC_BOOK_OPEN_FAILED;
  if (result != RC_OK) Close();
  busy = result == RC_BOOK_BUSY;
  return result;
}

int CBingheObRead::CheckBook() {
  sqlite3_busy_timeout(db.get(), int(limits.busyWait.count()));
  sqlite3_progress_handler(db.get(), PROGRESS_STEPS, &CBingheObRead::OutOfTime, this);
  // A file that is no database, or lacks the table or its columns, is no book.
  Statement table;
  int rc = Prepare(FIND_TABLE, {}, table);
  if (rc == SQLITE_OK) rc = sqlite3_step(table.get());
  if (rc != SQLITE_ROW) return BusyOr(rc, RC_BOOK_OPEN_FAILED);
  Statement rows;
  rc = Prepare(SELECT_ROWS, {0}, rows);
  if (rc != SQLITE_OK) return BusyOr(rc, RC_BOOK_OPEN_FAILED);
  return sqlite3_column_count(rows.get()) < COLUMN_NB ? RC_BOOK_OPEN_FAILED : RC_OK;
}

int CBingheObRead::QueryKey(std::uint64_t key, BookMoveMap& map) const { return QueryRows(key, map, false); }

int CBingheObRead::QueryKeyMirror(std::uint64_t key, BookMoveMap& map) const { return QueryRows(key, map, true); }

int CBingheObRead::QueryRows(std::uint64_t key, BookMoveMap& map, bool mirror) const {
  if (!IsOpen()) return RC_BOOK_CLOSED;
  Statement rows;
  int rc = Prepare(SELECT_ROWS, {KeyValue(key)}, rows);
  if (rc != SQLITE_OK) return BusyOr(rc, 0);
  // Entries wait here, so that a query failing half-way leaves the map as it was.
  std::vector<std::pair<Move, BookEntry>> taken;
  for (int read = 0; read < BOOK_ROWS_PER_KEY && (rc = sqlite3_step(rows.get())) == SQLITE_ROW; ++read) {
    if (auto entry = RowEntry(rows.get(), mirror)) taken.push_back(std::move(*entry));
  }
  if (rc == SQLITE_INTERRUPT) return RC_BOOK_SLOW;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return BusyOr(rc, 0);
  for (auto& [move, entry] : taken) map[move] = std::move(entry);
  return int(taken.size());
}

int CBingheObRead::FindMove(std::uint64_t key, int bookMove) const {
  Statement row;
  int rc = Prepare(SELECT_ROW, {KeyValue(key), bookMove}, row);
  if (rc == SQLITE_OK) rc = sqlite3_step(row.get());
  return BusyOr(rc, rc);
}

int CBingheObRead::AddMove(std::uint64_t key, Move move, int valid) {
  if (!IsOpen()) return RC_BOOK_CLOSED;
  const int bookMove = BookMove(move);
  switch (const int found = FindMove(key, bookMove)) {
    case SQLITE_ROW:
      return Execute(valid == 1 ? SWITCH_ON : SWITCH_OFF, {KeyValue(key), bookMove});
    case SQLITE_DONE:
      return Execute(INSERT_MOVE, {KeyValue(key), bookMove, valid});
    default:
      return found;
  }
}

int CBingheObRead::SetScore(std::uint64_t key, Move move, int score) {
  if (!IsOpen()) return RC_BOOK_CLOSED;
  const int bookMove = BookMove(move);
  switch (const int found = FindMove(key, bookMove)) {
    case SQLITE_ROW:
      return Execute(SET_SCORE, {score, KeyValue(key), bookMove});
    case SQLITE_DONE:
      return 0;
    default:
      return found;
  }
}

std::shared_ptr<CBingheObRead> MakeBookReader(const std::string& path, BookLimits limits) {
  auto reader = std::make_shared<CBingheObRead>(limits);
  reader->Open(path);
  return reader;
}
