/*
 * Wraps an SQLite connection for writing and reading opening-book rows in the bhobk table. Each
 * call that talks to SQLite passes its result code through Check, which throws the connection's
 * error message. Add inserts through one prepared statement inside a single transaction, and Rows
 * reads a key's rows back. NULL cells become empty BookCells in both directions.
 */
#include "book_file.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
// Stepping a statement returns SQLITE_DONE or SQLITE_ROW on success, so those pass as well as
// SQLITE_OK.
void Check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void Bind(sqlite3_stmt* st, int index, const BookCell& cell) {
  if (cell) {
    sqlite3_bind_int64(st, index, *cell);
  } else {
    sqlite3_bind_null(st, index);
  }
}

BookCell Cell(sqlite3_stmt* st, int column) {
  // The type is checked first because an integer read of a NULL cell would give 0, hiding the
  // NULL.
  if (sqlite3_column_type(st, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(st, column);
}

void Print(std::ostream& out, const char* name, const BookCell& cell) {
  out << ' ' << name << '=';
  if (cell) {
    out << *cell;
  } else {
    out << "NULL";
  }
}
}  // namespace

std::ostream& operator<<(std::ostream& out, const BookRow& row) {
  out << "{key=" << row.key;
  Print(out, "move", row.move);
  Print(out, "score", row.score);
  Print(out, "redWins", row.redWins);
  Print(out, "draws", row.draws);
  Print(out, "blackWins", row.blackWins);
  Print(out, "valid", row.valid);
  return out << " comment=" << (row.comment ? '"' + *row.comment + '"' : "NULL") << '}';
}

// sqlite3_close is given the connection even when opening failed.
void BookFile::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }

BookFile::BookFile(const std::string& path, std::string_view createTable) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The handle is owned before Check so that a failed open is still closed when the constructor
  // throws; the message comes from that same handle.
  db.reset(raw);
  Check(raw, rc);
  Exec(std::string(createTable));
}

void BookFile::Exec(const std::string& sql) {
  Check(db.get(), sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr));
}

// The statement's columns name the table BOOK_TABLE creates, so a schema without them fails at
// prepare.
void BookFile::Add(std::span<const BookRow> rows) {
  sqlite3_stmt* st = nullptr;
  Check(db.get(), sqlite3_prepare_v2(db.get(),
                                     "insert into bhobk (vkey, vmove, vscore, vwin, vdraw, vlost, vvalid, vmemo) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?)",
                                     -1, &st, nullptr));
  Exec("begin");
  for (const BookRow& row : rows) {
    // Keys above the int64 range are stored as negative values; Rows applies the same cast, so
    // they round-trip.
    sqlite3_bind_int64(st, 1, static_cast<std::int64_t>(row.key));
    Bind(st, 2, row.move);
    Bind(st, 3, row.score);
    Bind(st, 4, row.redWins);
    Bind(st, 5, row.draws);
    Bind(st, 6, row.blackWins);
    Bind(st, 7, row.valid);
    if (row.comment) {
      // SQLITE_TRANSIENT makes SQLite take its own copy of the text before the row's string can
      // change.
      sqlite3_bind_text(st, 8, row.comment->c_str(), int(row.comment->size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(st, 8);
    }
    const int rc = sqlite3_step(st);
    // Reset lets the next row rebind and step the same statement. On failure it is finalized
    // before Check throws.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
      sqlite3_finalize(st);
      Check(db.get(), rc);
    }
  }
  sqlite3_finalize(st);
  Exec("commit");
}

// SQLite sorts NULL before any number, so a row without a move comes first.
std::vector<BookRow> BookFile::Rows(std::uint64_t key) {
  sqlite3_stmt* st = nullptr;
  Check(db.get(), sqlite3_prepare_v2(db.get(),
                                     "select vmove, vscore, vwin, vdraw, vlost, vvalid, vmemo from bhobk "
                                     "where vkey = ? order by vmove",
                                     -1, &st, nullptr));
  sqlite3_bind_int64(st, 1, static_cast<std::int64_t>(key));
  std::vector<BookRow> rows;
  // Reading stops at the first result that is not a row.
  while (sqlite3_step(st) == SQLITE_ROW) {
    // A NULL vmemo gives a null pointer here, read as an absent comment.
    const auto* memo = reinterpret_cast<const char*>(sqlite3_column_text(st, 6));
    rows.push_back(BookRow{.key = key,
                           .move = Cell(st, 0),
                           .score = Cell(st, 1),
                           .redWins = Cell(st, 2),
                           .draws = Cell(st, 3),
                           .blackWins = Cell(st, 4),
                           .valid = Cell(st, 5),
                           .comment = memo ? std::optional<std::string>(memo) : std::nullopt});
  }
  sqlite3_finalize(st);
  return rows;
}
