/*
 * Checks the dialog that sets up a match between two engines. The fixture's temporary folder holds
 * two engine scripts, a folder inside the engine folder and one script outside it, and each test
 * builds a fresh dialog from the shared settings in setup_. On accept, the first bad value raises
 * one message box recorded in seams_, keeps the dialog open and focuses its field; good values are
 * stored back into setup_.aifight. Message boxes, file-dialog answers and opened URLs all pass
 * through seams_, so the tests read what the dialog asked for without a real desktop.
 */
#include <sys/stat.h>

#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <filesystem>
#include <map>

#include "dialog_fixture.h"
#include "dlg_start_ai_fight.h"
#include "hostile_texts.h"

namespace {

class StartAiFightDlgTest : public DialogTest {
 protected:
  // The default case in ValidationStopsAtTheFirstBadValue expects the default .exe paths to find
  // engine/vqchess and engine/eleeye. engine/folder is a directory that must be refused as an
  // engine.
  StartAiFightDlgTest() {
    for (const char* engine : {"vqchess", "eleeye"})
      dir_.Write(std::filesystem::path("engine") / engine, "#!/bin/sh\n");
    // Write returns the full path of the written file; that path lies outside the engine folder,
    // so the tests expect it kept whole rather than shortened to a name.
    elsewhere_ = dir_.Write("elsewhere/bin/fighter", "#!/bin/sh\n").string();
    std::filesystem::create_directories(dir_.Path() / "engine/folder");
  }

  // Every field below is an edit, looked up by its numeric id.
  static QLineEdit* Edit(const CDlgStartAiFight& dialog, int id) { return Find<QLineEdit>(dialog, id); }

  std::string elsewhere_;
};

// Ids of the two engines' name and path edits; the other fields are reached by their bare ids.
constexpr int NAME1 = 1204, PATH1 = 1145, NAME2 = 1206, PATH2 = 1146;

TEST_F(StartAiFightDlgTest, ShowsTheMatchSettings) {
  CDlgStartAiFight dialog;
  EXPECT_EQ(dialog.objectName(), "d213");
  // The defaults a fresh dialog shows, keyed by edit id; the paths read vqchess.exe and eleeye.exe
  // although the scripts are written without an extension.
  const std::map<int, QString> shown{{NAME1, "vqchess"},    {PATH1, "vqchess.exe"}, {NAME2, "eleeye"},
                                     {PATH2, "eleeye.exe"}, {1070, "22"},           {1071, "15"},
                                     {1072, "1"},           {1073, "256"},          {1087, "1"}};
  // The id is streamed into the failure so it names the field.
  for (const auto& [id, text] : shown) EXPECT_EQ(Edit(dialog, id)->text(), text) << id;
  EXPECT_EQ(Find<QPushButton>(dialog, CDlgStartAiFight::FEN_FILE_ID)->text(), "fen.txt");
}

TEST_F(StartAiFightDlgTest, SettingsTextsAreShownAsTheyAreWithinTheScreen) {
  // The probe reports whether the picture was ever opened; a hostile text may name it, and merely
  // showing that text must not open it.
  OpenedFileProbe picture(dir_.Path() / "picture.png");
  for (const HostileText& hostile : HostileTexts(picture.Path())) {
    SCOPED_TRACE(hostile.name);
    MatchSettings& match = setup_.aifight;
    // One hostile text fills both names, both paths and the start-file name at once, so every
    // field is shown with it in the same dialog.
    match.engineName[0] = match.engineName[1] = hostile.gbk;
    match.enginePath[0] = match.enginePath[1] = match.fen = hostile.gbk;
    CDlgStartAiFight dialog;
    // The first name must come back exactly as the GBK bytes decode, with nothing escaped or cut.
    EXPECT_TRUE(Edit(dialog, NAME1)->text() == GbkToQString(hostile.gbk));
    ExpectEveryLabelPlain(dialog);
    ExpectWithinScreen(dialog);
    EXPECT_FALSE(picture.Opened());
  }
}

TEST_F(StartAiFightDlgTest, ValidationStopsAtTheFirstBadValue) {
  const struct {
    const char* name;
    std::map<int, QString> typed;
    QString message;  // empty when OK succeeds
    int focused;
  } cases[] = {
      {"defaults: names ending in .exe find the engines", {}, "", 0},
      {"empty first path", {{PATH1, ""}}, "路径不能为空", PATH1},
      {"blank second path", {{PATH2, "   "}}, "路径不能为空", PATH2},
      {"missing engine", {{PATH1, "nothing"}}, "引擎文件没找到", PATH1},
      {"both paths bad: the first is reported", {{PATH1, "nothing"}, {PATH2, ""}}, "引擎文件没找到", PATH1},
      {"a name leaving the engine folder", {{PATH2, ".."}}, "引擎文件没找到", PATH2},
      {"a folder", {{PATH2, "folder"}}, "引擎文件没找到", PATH2},
      {"a backslash path", {{PATH1, "..\\engine\\vqchess"}}, "引擎文件没找到", PATH1},
      {"depth below the range", {{1070, "11"}}, "值超过范围", 1070},
      {"depth at the top", {{1070, "100"}}, "", 0},
      {"seconds above the range", {{1071, "86401"}}, "值超过范围", 1071},
      {"threads 0", {{1072, "0"}}, "值超过范围", 1072},
      {"hash not a number", {{1073, "abc"}}, "值超过范围", 1073},
      {"hash with a blank", {{1073, " 256"}}, "值超过范围", 1073},
      {"empty rounds", {{1087, ""}}, "不能为空", 1087},
      {"rounds -1", {{1087, "-1"}}, "值超过范围", 1087},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the defaults and an empty box list, so nothing typed or reported in
    // one case carries into the next.
    setup_.aifight.ResetDefaults();
    seams_.boxes.clear();
    CDlgStartAiFight dialog;
    dialog.show();
    for (const auto& [id, text] : c.typed) Edit(dialog, id)->setText(text);
    // Accept runs the checks in field order; the first failure stops it there.
    dialog.accept();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(seams_.boxes.empty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      continue;
    }
    // Exactly one box even when two fields are bad: the "both paths bad" case reports only the
    // first path.
    ASSERT_EQ(seams_.boxes.size(), 1u);
    EXPECT_EQ(seams_.boxes.front().text, c.message);
    EXPECT_EQ(seams_.boxes.front().caption, QStringLiteral("栖枫象棋"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), Edit(dialog, c.focused));
    // Depth still holds its default 22, so a refused accept stores no field, not even those
    // checked before the bad one.
    EXPECT_EQ(setup_.aifight.depth, 22);  // nothing stored
  }
}

// Empty and blank names take their file's name without extension. " eleeye.exe " is trimmed to
// eleeye.exe and names engine one eleeye; elsewhere_ names engine two fighter. The start-file
// button was not touched, so fen stays fen.txt.
TEST_F(StartAiFightDlgTest, OkStoresEveryFieldAndNamesEmptyNamesAfterTheirFiles) {
  CDlgStartAiFight dialog;
  dialog.show();
  Edit(dialog, NAME1)->setText("");
  Edit(dialog, PATH1)->setText(" eleeye.exe ");
  Edit(dialog, NAME2)->setText("  ");
  Edit(dialog, PATH2)->setText(QString::fromStdString(elsewhere_));
  Edit(dialog, 1070)->setText("30");
  Edit(dialog, 1071)->setText("60");
  Edit(dialog, 1072)->setText("4");
  Edit(dialog, 1073)->setText("1024");
  Edit(dialog, 1087)->setText("8");
  dialog.accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const MatchSettings& match = setup_.aifight;
  EXPECT_EQ(match.engineName[0], "eleeye");
  EXPECT_EQ(match.enginePath[0], "eleeye.exe");
  EXPECT_EQ(match.engineName[1], "fighter");
  EXPECT_EQ(match.enginePath[1], elsewhere_);
  EXPECT_EQ(match.depth, 30);
  EXPECT_EQ(match.sec, 60);
  EXPECT_EQ(match.threads, 4);
  EXPECT_EQ(match.hashsize, 1024);
  EXPECT_EQ(match.round, 8);
  EXPECT_EQ(match.fen, "fen.txt");
}

TEST_F(StartAiFightDlgTest, CancelStoresNothing) {
  CDlgStartAiFight dialog;
  dialog.show();
  Edit(dialog, 1070)->setText("40");
  Edit(dialog, NAME1)->setText("Other");
  // Reject must leave the changed depth (40) and name ("Other") unstored.
  dialog.reject();
  EXPECT_EQ(setup_.aifight.depth, 22);
  EXPECT_EQ(setup_.aifight.engineName[0], "vqchess");
}

TEST_F(StartAiFightDlgTest, BrowsingKeepsAFileOfTheEngineFolderAsItsName) {
  CDlgStartAiFight dialog;
  // One queued answer per click: a file inside the engine folder is kept as its bare name, a file
  // elsewhere as its full path, and an empty answer is a cancel that leaves the field unchanged.
  seams_.openNames = {QString::fromStdString((dir_.Path() / "engine/eleeye").string()),
                      QString::fromStdString(elsewhere_), QString()};
  // The browse button is found by "browse" followed by the path edit's id, here "browse1145".
  auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("browse%1").arg(PATH1));
  ASSERT_NE(browse, nullptr);
  browse->click();
  EXPECT_EQ(Edit(dialog, PATH1)->text(), "eleeye");
  browse->click();
  EXPECT_EQ(Edit(dialog, PATH1)->text(), QString::fromStdString(elsewhere_));
  browse->click();  // cancelled
  EXPECT_EQ(Edit(dialog, PATH1)->text(), QString::fromStdString(elsewhere_));
}

TEST_F(StartAiFightDlgTest, TheStartPositionFileOpensOnlyInsideTheMatchFolder) {
  const struct {
    std::string fen;
    bool opened;
  } cases[] = {{"start.fen", true}, {"a&b.fen", true}, {"../config.xml", false},
               {"..", false},       {"a\\b", false},   {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    // The file is written only for cases expected to open, so the URL checked below points at a
    // real file.
    if (c.opened) dir_.Write(std::filesystem::path("aifight") / c.fen, "fen\n");
    seams_.urls.clear();
    setup_.aifight.fen = c.fen;
    CDlgStartAiFight dialog;
    Find<QPushButton>(dialog, CDlgStartAiFight::FEN_FILE_ID)->click();
    if (!c.opened) {
      EXPECT_TRUE(seams_.urls.empty());
      continue;
    }
    ASSERT_EQ(seams_.urls.size(), 1u);
    // The opened URL is the local file aifight/<name> under the fixture's folder.
    EXPECT_EQ(std::filesystem::path(seams_.urls.front().toLocalFile().toStdString()), dir_.Path() / "aifight" / c.fen);
  }
}

// A start position file that is not there, is no plain file, or that no program opens is
// reported with its path, as the help is; one that opens says nothing.
TEST_F(StartAiFightDlgTest, AStartPositionFileThatCannotOpenIsReported) {
  const std::filesystem::path folder = dir_.Path() / "aifight";
  // A directory named like a start file, so it exists but is no plain file.
  std::filesystem::create_directories(folder / "folder.fen");
  dir_.Write("aifight/there.fen", "fen\n");
  // A named pipe exists but is no plain file, so it must be reported rather than opened.
  ASSERT_EQ(::mkfifo((folder / "fifo.fen").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder / "there.fen", folder / "link.fen");
  // A link to a file that was never written, so the name exists while its target does not.
  std::filesystem::create_symlink(folder / "gone.fen", folder / "dangling.fen");
  const struct {
    std::string fen;
    bool desktopOpens;
    bool reported;
  } cases[] = {{"there.fen", true, false},  {"link.fen", true, false},    {"there.fen", false, true},
               {"missing.fen", true, true}, {"dangling.fen", true, true}, {"fifo.fen", true, true},
               {"folder.fen", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen + (c.desktopOpens ? "" : ", no program"));
    seams_.boxes.clear();
    seams_.urls.clear();
    seams_.desktopOpens = c.desktopOpens;
    setup_.aifight.fen = c.fen;
    CDlgStartAiFight dialog;
    Find<QPushButton>(dialog, CDlgStartAiFight::FEN_FILE_ID)->click();
    if (!c.reported) {
      EXPECT_TRUE(seams_.boxes.empty());
      continue;
    }
    ASSERT_EQ(seams_.boxes.size(), 1u);
    // The box text is the language text chosen by whether a program opened it, a newline, then the
    // full path, e.g. "<open_fail text>\n<folder>/missing.fen".
    EXPECT_EQ(seams_.BoxTexts(),
              QStringList{LangText(u"App", c.desktopOpens ? u"open_fail" : u"open_no_opener") + "\n" +
                          QString::fromStdString((folder / c.fen).string())});
    // The box must be owned by this dialog, not a top-level box.
    EXPECT_EQ(seams_.boxes[0].owner.data(), static_cast<QWidget*>(&dialog));
  }
}

}  // namespace
