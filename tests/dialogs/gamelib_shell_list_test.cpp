// The game library's file list writes sizes and dates as the interface's language does; Qt's
// file model would write them in the desktop's.
#include "gamelib_shell_list.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

#include "event_loop_wait.h"
#include "qt_path.h"
#include "temp_program_dir.h"

namespace {

// The default locale of the test, given back at its end.
class DefaultLocale {
 public:
  // before_ is a member, so it is constructed before this body runs and holds the default locale
  // in force until now; setDefault then switches the default.
  explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocale() { QLocale::setDefault(before_); }
  DefaultLocale(const DefaultLocale&) = delete;
  DefaultLocale& operator=(const DefaultLocale&) = delete;

 private:
  QLocale before_;
};

TEST(GamelibShellList, SizesAndDatesFollowTheInterfacesLanguage) {
  // Chinese becomes the default, so QLocale() in the expectations formats in that language.
  const DefaultLocale chinese(QLocale(QLocale::Chinese, QLocale::China));
  TempProgramDir dir;
  // A game file of 587 bytes, next to a subfolder that holds a file of its own.
  const QString game = PathToQString(dir.Write("lib/game.xqf", std::string(587, 'x')));
  const QString folder = PathToQString(dir.Path() / "lib" / "sub");
  dir.Write("lib/sub/other.pgn", "x");
  CGamelibShellList list;
  list.SetFolder(PathToQString(dir.Path() / "lib"));
  list.show();
  const QFileSystemModel& model = *list.Model();
  const auto text = [&model](const QString& path, int column) {
    return model.index(path).siblingAtColumn(column).data().toString().toStdString();
  };
  // The model fills sizes in the background, so the game's size text is waited for before any
  // column is compared.
  ASSERT_TRUE(WaitFor([&] { return !text(game, CGamelibShellList::SIZE_COLUMN).empty(); }));
  EXPECT_EQ(text(game, CGamelibShellList::SIZE_COLUMN), QLocale().formattedDataSize(587).toStdString());
  EXPECT_EQ(text(game, CGamelibShellList::DATE_COLUMN),
            QLocale().toString(QFileInfo(game).lastModified(), QLocale::ShortFormat).toStdString());
  EXPECT_EQ(text(folder, CGamelibShellList::SIZE_COLUMN), "") << "a folder has no size";
  EXPECT_EQ(text(folder, CGamelibShellList::DATE_COLUMN),
            QLocale().toString(QFileInfo(folder).lastModified(), QLocale::ShortFormat).toStdString());
}

}  // namespace
