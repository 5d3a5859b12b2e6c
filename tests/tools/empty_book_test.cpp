// The empty book that the build lays in the program folder, so that book use, which is on
// by default, has a book from the first start.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "board_text.h"
#include "book_center.h"
#include "notation.h"
#include "setup_manager.h"
#include "temp_program_dir.h"

extern char** environ;

namespace {

const std::string kDefaultBook = OpenbookSettings().name;

// Runs the build's book step on a program folder: its exit code, or -1 when it did not run.
int LayBook(const std::filesystem::path& programDir) {
  std::string tool = XQ_EMPTY_BOOK, folder = programDir.string();
  char* argv[] = {tool.data(), folder.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A book that answers nothing, tells every legal move, and takes the user's first mark.
void ExpectEmptyBookTakingEdits(const std::filesystem::path& book) {
  const CPosition start = FromFen(kStartFen);
  const Move h2e2 = MoveFromIccs("h2e2");
  {
    COpenbookCenter center(book.string());
    ASSERT_EQ(center.QueryPosition(start), 0);
    EXPECT_EQ(center.MoveMap().size(), LegalMoveTexts(start).size());
    EXPECT_EQ(center.MoveMap().at(h2e2).valid, 0);
    EXPECT_EQ(center.WriteValid(start, h2e2, 1), 0);
  }
  COpenbookCenter reopened(book.string());
  EXPECT_GT(reopened.QueryPosition(start), 0);
  EXPECT_EQ(reopened.MoveMap().at(h2e2).valid, 1);
  EXPECT_EQ(reopened.MoveMap().at(h2e2).score, 999999);
}

TEST(EmptyBook, TheBuildsProgramFolderHoldsOne) {
  const std::filesystem::path built = std::filesystem::path(XQ_PROGRAM_DIR) / "openbook" / kDefaultBook;
  ASSERT_TRUE(std::filesystem::is_regular_file(built));
  // The build's own book stays as it is: the edits go to a copy.
  TempProgramDir dir;
  const std::filesystem::path copy = dir.Path() / kDefaultBook;
  std::filesystem::copy_file(built, copy);
  ExpectEmptyBookTakingEdits(copy);
}

TEST(EmptyBook, IsLaidWhereTheFolderHasNone) {
  struct Case {
    const char* name;
    bool openbookFolder;
    const char* otherBook;  // a book of another name already there, or null
  } cases[] = {
      {"no openbook folder", false, nullptr},
      {"an empty openbook folder", true, nullptr},
      {"another book only", true, "other.obk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramDir dir;
    if (c.openbookFolder) std::filesystem::create_directory(dir.Path() / "openbook");
    if (c.otherBook) dir.Write(std::filesystem::path("openbook") / c.otherBook, "not touched");
    ASSERT_EQ(LayBook(dir.Path()), 0);
    ExpectEmptyBookTakingEdits(dir.Path() / "openbook" / kDefaultBook);
    if (c.otherBook) {
      EXPECT_EQ(dir.Read(std::filesystem::path("openbook") / c.otherBook), "not touched");
    }
    // Nothing but the book is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "openbook"), {}), c.otherBook ? 2 : 1);
  }
}

TEST(EmptyBook, ABookThereIsLeftByteForByte) {
  TempProgramDir dir;
  const std::filesystem::path relative = std::filesystem::path("openbook") / kDefaultBook;
  const std::filesystem::path book = dir.Path() / relative;
  ASSERT_EQ(LayBook(dir.Path()), 0);
  ExpectEmptyBookTakingEdits(book);
  const std::string edited = dir.Read(relative);
  const auto written = std::filesystem::last_write_time(book);
  ASSERT_EQ(LayBook(dir.Path()), 0);
  EXPECT_EQ(dir.Read(relative), edited);
  EXPECT_EQ(std::filesystem::last_write_time(book), written);

  // Whatever stands under the name is the user's: not even a file that is no book is replaced.
  dir.Write(std::filesystem::path("openbook") / kDefaultBook, "not a book");
  ASSERT_EQ(LayBook(dir.Path()), 0);
  EXPECT_EQ(dir.Read(std::filesystem::path("openbook") / kDefaultBook), "not a book");
}

}  // namespace
