// Opening book files (.obk) written through SQLite for the tests and the benchmark.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// A cell that may hold NULL.
using BookCell = std::optional<std::int64_t>;

struct BookRow {
  std::uint64_t key = 0;
  BookCell move;  // book move: from book square * 256 + to book square
  BookCell score = 0;
  BookCell redWins = 0;
  BookCell draws = 0;
  BookCell blackWins = 0;
  BookCell valid = 1;
  std::optional<std::string> comment = std::string();

  bool operator==(const BookRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BookRow& row);

// The table as book files hold it, with two leading columns the program does not read,
// and its index on vkey.
inline constexpr std::string_view BOOK_TABLE =
    "create table bhobk (id integer primary key, vkey integer, vmove integer, vscore integer, vwin integer, "
    "vdraw integer, vlost integer, vvalid integer, vmemo text, vindex integer);"
    "create index bhobk_vkey on bhobk (vkey)";

// Books that would keep the program busy without end: a bhobk whose rows are computed
// without end (the first is h2e2 under key 1, the others belong to key 0), and writes to
// bhobk that each set off inserts without end into another table.
inline constexpr std::string_view ENDLESS_VIEW =
    "create view bhobk (id, vkey, vmove, vscore, vwin, vdraw, vlost, vvalid, vmemo, vindex) as "
    "with recursive n(i) as (select 1 union all select i + 1 from n) "
    "select i, i = 1, 43687, 5, 0, 0, 0, 1, '', 0 from n";
inline constexpr std::string_view ENDLESS_TRIGGERS =
    "create table spill (x blob);"
    "create trigger spill_on_insert after insert on bhobk begin insert into spill "
    "with recursive n(i) as (select 1 union all select i + 1 from n) select randomblob(1000) from n; end;"
    "create trigger spill_on_update after update on bhobk begin insert into spill "
    "with recursive n(i) as (select 1 union all select i + 1 from n) select randomblob(1000) from n; end";

class BookFile {
 public:
  // Creates the file and runs the given schema statements.
  explicit BookFile(const std::string& path, std::string_view createTable = BOOK_TABLE);

  void Add(const BookRow& row) { Add(std::span(&row, 1)); }
  // All rows in one transaction.
  void Add(std::span<const BookRow> rows);
  void Exec(const std::string& sql);
  // The rows of a key as the file holds them, by vmove.
  std::vector<BookRow> Rows(std::uint64_t key);

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  std::unique_ptr<sqlite3, Closer> db;
};
