// xq_empty_book <program folder>: lays an empty book under the default book name in the
// folder's openbook/ when nothing stands under that name. Book use is on by default, and
// without a book every settings change would be refused; whatever is there already is the
// user's and is left alone.
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "book_table.h"
#include "setup_manager.h"

namespace {

struct Closer {
  void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};

// A new database file holding the empty table; false with the reason on failure.
bool MakeBook(const std::filesystem::path& file, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const std::unique_ptr<sqlite3, Closer> db(raw);
  if (rc == SQLITE_OK &&
      sqlite3_exec(db.get(), std::string(BOOK_TABLE).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
    return true;
  error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: xq_empty_book <program folder>\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "openbook";
  const std::filesystem::path book = folder / OpenbookSettings().name;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(book, ec))) return 0;

  // Made aside and then moved in, so that an interrupted run never leaves half a book
  // under the name, which later runs would keep.
  const std::filesystem::path part = book.string() + ".part";
  std::string error;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::remove(part, ec);
  if (MakeBook(part, error)) {
    std::filesystem::rename(part, book, ec);
    if (!ec) return 0;
    error = ec.message();
  }
  std::filesystem::remove(part, ec);
  std::cerr << "xq_empty_book: cannot lay " << book << ": " << error << '\n';
  return 1;
}
