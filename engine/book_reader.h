// The program's only access to a book file: an SQLite database with the table bhobk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "book_entry.h"

struct sqlite3;

class CBingheObRead {
 public:
  // Opens an existing book read-write; never creates one. 0, or -230 when the file cannot be
  // opened or holds no table bhobk with all its columns.
  int Open(const std::string& path);
  void Close() { db.reset(); }
  bool IsOpen() const { return db != nullptr; }

  // Rows of a key into the map (replacing entries of the same move): the number taken, or -300.
  int QueryKey(std::uint64_t key, BookMoveMap& map) const;
  // The same, with each move mirrored left-right.
  int QueryKeyMirror(std::uint64_t key, BookMoveMap& map) const;

  // Sets a move's valid mark, adding the move when the book lacks it. SQLite's result, -300 not open.
  int AddMove(std::uint64_t key, Move move, int valid);
  // Changes the score of a move the book has; 0 when it has none. SQLite's result, -300 not open.
  int SetScore(std::uint64_t key, Move move, int score);

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };

  int QueryRows(std::uint64_t key, BookMoveMap& map, bool mirror) const;
  // The first step of the one-row query: SQLITE_ROW, SQLITE_DONE or an error.
  int FindMove(std::uint64_t key, int bookMove) const;

  std::unique_ptr<sqlite3, Closer> db;
};

// Opened on the path; an open failure leaves it closed.
std::shared_ptr<CBingheObRead> MakeBookReader(const std::string& path);
