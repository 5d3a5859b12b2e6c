/*
 * Drives the game library dialog through whole use cases. The fixture writes a lib folder of XQF,
 * CBL, PGN, XML and other files into the test's program directory, and Open shows a new dialog.
 * Each test selects a file through OnFileSelected or the file list, then checks the preview
 * through labels found by numeric id, the game-number box, HasGame, Kind and PreviewGame. Ok or
 * Cancel closes the dialog, after which TakeGame hands over the chosen game at most once and
 * GamePath names its file. Failures are seen through seams_.boxes, the message boxes the fixture
 * records, which many tests expect to stay empty.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "board_widget.h"
#include "byte_writer.h"
#include "cbl_writer.h"
#include "dlg_game_lib.h"
#include "event_loop_wait.h"
#include "folder_breadcrumb.h"
#include "game_chess.h"
#include "gamelib_shell_list.h"
#include "hostile_texts.h"
#include "notation.h"
#include "program_dialog_fixture.h"
#include "program_texts.h"
#include "xml_game_file.h"
#include "xqf_writer.h"

namespace {

using FileKind = CDlgGameLib::FileKind;

// Games in the fixture's library.CBL; the failure test appends one more game past this count and
// reaches it by choosing index kLibraryGames.
constexpr int kLibraryGames = 7;

// Reads a shared test file whole, as bytes; a file that does not open yields no characters and so
// an empty string.
std::string ReadShared(const std::string& relative) {
  std::ifstream in(std::filesystem::path(XQ_SHARED_DIR) / "testdata" / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds a CBL library of the given number of games with a GBK name. Even-numbered games hold one
// move and odd ones two, so game 0 has a main line of 1 and game 5 a main line of 2, as the tests
// check.
CblLibraryFixture Library(int games) {
  CblLibraryFixture library;
  library.name = QStringToGbk(QStringLiteral("测试库"));
  library.author = "author";
  for (int i = 0; i < games; ++i) {
    CblGameFixture game;
    game.title = "game " + std::to_string(i);
    game.red = "red " + std::to_string(i);
    game.result = 2;  // black wins
    game.moves = CblMainLine(i % 2 ? "h2e2 h9g7" : "b0c2");
    library.games.push_back(game);
  }
  return library;
}

class GameLibTest : public ProgramDialogTest {
 protected:
  // Writes every file the tests select into the lib folder before any dialog opens.
  GameLibTest() {
    XqfFixture xqf;
    xqf.event = "xqf event";
    xqf.red = QStringToGbk(QStringLiteral("红方"));
    xqf.black = "black player";
    xqf.date = "2024";
    xqf.site = "site";
    xqf.annotator = "annotator";
    // Three moves, the main-line length the XQF preview test expects.
    xqf.records = XqfLine({"h2e2", "h9g7", "h0g2"});
    Lib("game.xqf", XqfFile(xqf));
    Lib("library.CBL", CblFile(Library(kLibraryGames), true));
    // Named as an XQF but holding no XQF game, so selecting it must fail with a message.
    Lib("broken.xqf", "XQ not an xqf file at all");
    // Not a game file: the list leaves it out, and selecting it changes nothing.
    Lib("notes.txt", "some notes");
    // Makes the sub folder that the list test opens by double click.
    Lib("sub/inner.xqf", XqfFile(XqfFixture()));
    Lib("test.pgn", ReadShared("pgn/test.pgn"));
    Lib("ucci_test1.xqf", ReadShared("xqf/ucci_test1.xqf"));

    CGameChess xml;
    xml.header.event = "xml event";
    // An XML game of one move from its own position: the root FEN and the main line of 1 that the
    // every-kind test expects.
    xml.LoadFen("3k5/9/9/9/9/9/9/9/4R4/4K4 w - - 0 1");
    xml.AddMove(xml.root, MoveFromIccs("e1d1"));
    SaveXmlGame(xml, LibPath("game.xml"));
  }

  std::filesystem::path Lib(const std::string& name, const std::string& bytes) {
    // All fixture files live under lib in the temporary program directory, the folder the dialog
    // shows; Write returns the full path.
    return dir_.Write(std::filesystem::path("lib") / name, bytes);
  }
  std::filesystem::path LibPath(const std::string& name) const { return dir_.Path() / "lib" / name; }

  CDlgGameLib& Open() {
    // Replaces any earlier dialog and destroys it, so a reference from an earlier Open must not be
    // used after the next one.
    dlg_ = std::make_unique<CDlgGameLib>();
    dlg_->show();
    return *dlg_;
  }

  // Labels and the game-number box are looked up by their numeric control id.
  QString Text(int id) const { return Find<QLabel>(*dlg_, id)->text(); }
  QComboBox* Numbers() const { return Find<QComboBox>(*dlg_, 1176); }
  void ChooseNumber(int number) const {
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand. The index is zero-based, so ChooseNumber(5) shows number 6.
    Numbers()->setCurrentIndex(number);
    emit Numbers()->activated(number);
  }
  void Ok() const { QTest::mouseClick(Find<QPushButton>(*dlg_, 1), Qt::LeftButton); }
  void Cancel() const { QTest::mouseClick(Find<QPushButton>(*dlg_, 2), Qt::LeftButton); }
  QStringList Items() const {
    QStringList items;
    for (int i = 0; i < Numbers()->count(); ++i) items << Numbers()->itemText(i);
    return items;
  }

  // Owns the dialog for the rest of the test, so references returned by Open stay valid until the
  // fixture ends or Open runs again.
  std::unique_ptr<CDlgGameLib> dlg_;
};

TEST_F(GameLibTest, AnXqfGameIsPreviewedAndHandedOverOnOk) {
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("game.xqf"));
  ASSERT_TRUE(dlg.HasGame());
  EXPECT_EQ(dlg.Kind(), FileKind::Xqf);
  EXPECT_EQ(Text(1185), "xqf event");
  EXPECT_EQ(Text(1088), "红方");
  EXPECT_EQ(Text(1089), "black player");
  EXPECT_EQ(Text(1168), "2024");
  EXPECT_EQ(Text(1085), "site");
  EXPECT_EQ(Text(1167), "annotator");
  EXPECT_EQ(Text(1111), QStr(GetResultText(dlg.PreviewGame().header.result)));
  // A single game file is no library: its game count reads 0 and the number box stays empty.
  EXPECT_EQ(Text(1182), "0");
  EXPECT_EQ(Numbers()->count(), 0);
  EXPECT_EQ(GetMainLineLength(dlg.PreviewGame().root), 3);
  // Reading the file raised no message box.
  EXPECT_TRUE(seams_.boxes.empty());

  Ok();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.GamePath(), LibPath("game.xqf"));
  // TakeGame moves the loaded game out of the dialog, while GamePath keeps naming the file.
  const std::unique_ptr<CGameChess> game = dlg.TakeGame();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->header.event, "xqf event");
  EXPECT_EQ(GetMainLineLength(game->root), 3);
}

TEST_F(GameLibTest, EveryKindOfGameFileIsRead) {
  struct Case {
    std::string file;
    FileKind kind;
    std::string rootFen;
    // -1 means the main-line length of that file is not checked.
    int mainLine;
  } cases[] = {
      {"ucci_test1.xqf", FileKind::Xqf, "2b1kabn1/4aR3/3R2N2/4p1p2/5P3/4P4/3N2Pr1/4C1n2/3pAr3/4K3c w - - 0 1", -1},
      {"test.pgn", FileKind::Pgn, std::string(START_FEN), 25},
      {"game.xml", FileKind::Xml, "3k5/9/9/9/9/9/9/9/4R4/4K4 w - - 0 1", 1},
      {"library.CBL", FileKind::Cbl, std::string(START_FEN), 1},
  };
  CDlgGameLib& dlg = Open();
  // One dialog reads each file in turn, so each preview replaces the one before it.
  for (const Case& c : cases) {
    dlg.OnFileSelected(LibPath(c.file));
    EXPECT_TRUE(dlg.HasGame()) << c.file;
    EXPECT_EQ(dlg.Kind(), c.kind) << c.file;
    EXPECT_EQ(dlg.PreviewGame().GetRootFen(), c.rootFen) << c.file;
    if (c.mainLine >= 0) {
      EXPECT_EQ(GetMainLineLength(dlg.PreviewGame().root), c.mainLine) << c.file;
    }
    // The preview board shows the game's start.
    EXPECT_EQ(dlg.findChild<CBoardWidget*>(QStringLiteral("board"))->Painter().Geometry().pieceSize, 27);
  }
  EXPECT_TRUE(seams_.boxes.empty());
}

TEST_F(GameLibTest, TheSharedXqfFilesPreviewWithoutAFault) {
  CDlgGameLib& dlg = Open();
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(XQ_SHARED_DIR) / "testdata/xqf")) {
    if (entry.path().extension() != ".xqf") continue;
    // Each shared XQF is copied into lib first, so it is read from the folder the dialog shows.
    const std::filesystem::path copy =
        Lib(entry.path().filename().string(), ReadShared("xqf/" + entry.path().filename().string()));
    // Cleared for each file, so any box is charged to the file that raised it.
    seams_.boxes.clear();
    dlg.OnFileSelected(copy);
    EXPECT_TRUE(dlg.HasGame()) << copy;
    EXPECT_TRUE(seams_.boxes.empty()) << copy;
  }
}

TEST_F(GameLibTest, ALibraryListsItsGamesAndOkTakesTheOneChosen) {
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("library.CBL"));
  ASSERT_TRUE(dlg.HasGame());
  EXPECT_EQ(dlg.Kind(), FileKind::Cbl);
  EXPECT_EQ(Text(1179), "测试库");
  EXPECT_EQ(Text(1165), "author");
  EXPECT_EQ(Text(1086), "2024-08-26 10:00:00");
  // The count label shows the library's seven games.
  EXPECT_EQ(Text(1182), "7");
  // Numbered from 1, as the library's information dialog numbers them.
  EXPECT_EQ(Items(), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
  // The first game is previewed as soon as the library is selected.
  EXPECT_EQ(Numbers()->currentIndex(), 0);
  EXPECT_EQ(Text(1185), "game 0");
  EXPECT_EQ(Text(1088), "red 0");
  EXPECT_EQ(Text(1111), LangText(u"DlgGameheader", u"blackwin"));

  // Index 5 is number 6, game 5. It is odd-numbered, so its main line has two moves.
  ChooseNumber(5);
  EXPECT_EQ(Numbers()->currentText(), "6");
  EXPECT_EQ(Text(1185), "game 5");
  EXPECT_EQ(GetMainLineLength(dlg.PreviewGame().root), 2);
  Ok();
  const std::unique_ptr<CGameChess> game = dlg.TakeGame();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->header.event, "game 5");
  // For a library game, GamePath is the library file itself.
  EXPECT_EQ(dlg.GamePath(), LibPath("library.CBL"));
  // The game was handed over once.
  EXPECT_EQ(dlg.TakeGame(), nullptr);
}

// A game file's texts are previewed as they are, never read as rich text (a picture in a
// player's name once made the program read /dev/zero) and never wider than the screen.
TEST_F(GameLibTest, FileTextsArePreviewedAsPlainText) {
  OpenedFileProbe picture(dir_.Path() / "picture.png");
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("game.xml"));
  // Wider than the test screen with any game.
  const QSize ordinary = dlg.size();
  // Each hostile text goes into every header field of an XML game and of a one-game CBL library,
  // and both files are previewed.
  for (const HostileText& hostile : HostileTexts(picture.Path())) {
    SCOPED_TRACE(hostile.name);
    CGameChess xml;
    CGameHeader& h = xml.header;
    h.event = h.red = h.black = h.date = h.site = h.annotator = hostile.gbk;
    ASSERT_EQ(SaveXmlGame(xml, LibPath("hostile.xml")), 0);
    CblLibraryFixture cbl = Library(1);
    cbl.name = cbl.author = hostile.gbk;
    CblGameFixture& game = cbl.games.front();
    game.title = game.red = game.black = game.date = game.site = game.annotator = hostile.gbk;
    Lib("hostile.cbl", CblFile(cbl, true));
    for (const char* file : {"hostile.xml", "hostile.cbl"}) {
      SCOPED_TRACE(file);
      dlg.OnFileSelected(LibPath(file));
      ASSERT_TRUE(dlg.HasGame());
      const CGameHeader& shown = dlg.PreviewGame().header;
      // A non-empty red field shows the hostile text was read rather than dropped before the
      // labels are compared with it.
      EXPECT_FALSE(shown.red.empty());
      for (auto [id, text] :
           {std::pair{1185, &shown.event}, std::pair{1088, &shown.red}, std::pair{1089, &shown.black},
            std::pair{1168, &shown.date}, std::pair{1085, &shown.site}, std::pair{1167, &shown.annotator}})
        ExpectShownPlainly(*Find<QLabel>(dlg, id), GbkToQString(*text));
      // Only a library fills the name and author labels from the file.
      if (dlg.Kind() == FileKind::Cbl) {
        for (int id : {1179, 1165}) ExpectShownPlainly(*Find<QLabel>(dlg, id), GbkToQString(hostile.gbk));
      }
      ExpectEveryLabelPlain(dlg);
      // The dialog stays within the size it had with an ordinary game.
      ExpectWithinScreen(dlg, ordinary);
      // The file the hostile texts point at was never opened.
      EXPECT_FALSE(picture.Opened());
    }
  }
}

// Folder names come from outside too: each shows as it is, and one of the longest a name may be
// keeps the dialog at its size.
TEST_F(GameLibTest, FolderNamesShowAsTheyAre) {
  const std::string shortName = "<b>&x<br>";
  // Four markup characters plus 240 W's make a folder name of 244 characters.
  const std::string longName = "<i>&" + std::string(240, 'W');
  Lib(shortName + "/" + longName + "/inner.xqf", XqfFile(XqfFixture()));
  CDlgGameLib& dlg = Open();
  const QSize ordinary = dlg.size();
  // The folder two levels below lib is shown directly, so the breadcrumb holds lib, the short name
  // and the long name.
  dlg.FileList()->SetFolder(QString::fromStdString(LibPath(shortName + "/" + longName).string()));
  // Buttons awaiting deferred deletion would still be found by findChildren, so pending deletions
  // are run before the buttons are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QList<QToolButton*> crumbs = dlg.Breadcrumb()->findChildren<QToolButton*>();
  ASSERT_EQ(crumbs.size(), 3);
  // A tool button reads a single & as a mnemonic marker, so the shown name doubles each &; undoing
  // that gives back the folder name.
  EXPECT_EQ(QString(crumbs[1]->text()).replace("&&", "&"), QString::fromStdString(shortName));
  ExpectEveryLabelPlain(dlg);
  ExpectWithinScreen(dlg, ordinary);
}

TEST_F(GameLibTest, OnlyTheGamesALibraryHoldsAreOffered) {
  CblLibraryFixture claimsMore = Library(3);
  // The header claims a billion games, while only three records follow.
  claimsMore.gameCount = 1'000'000'000;
  Lib("claims.cbl", CblFile(claimsMore, false));
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("claims.cbl"));
  ASSERT_TRUE(dlg.HasGame());
  // The count label shows the header's claim as it is, while the numbers offered come from the
  // records actually read.
  EXPECT_EQ(Text(1182), "1000000000");
  EXPECT_EQ(Items(), (QStringList{"1", "2", "3"}));
}

// A header that claims every game it can, over a hundred thousand records too short for a
// game, offers the one game there is.
TEST_F(GameLibTest, TinyRecordsAreNoGames) {
  CblLibraryFixture tiny = Library(1);
  tiny.gameCount = 0x7FFFFFFF;
  std::string record(4, '\0');
  record[0] = 4;  // a record of its own length alone
  // 100,000 four-byte records follow the one real game; none is taken as a game, so only number 1
  // is offered.
  for (int i = 0; i < 100'000; ++i) tiny.trailing += record;
  Lib("tiny.cbl", CblFile(tiny, true));
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("tiny.cbl"));
  ASSERT_TRUE(dlg.HasGame());
  EXPECT_EQ(Text(1182), "2147483647");
  EXPECT_EQ(Items(), QStringList{"1"});
  EXPECT_EQ(Text(1185), "game 0");
}

// A library of many games lists every number without an item of its own for each, and any of
// them can be chosen from the open list.
TEST_F(GameLibTest, ALargeLibraryListsEveryNumber) {
  constexpr int kGames = 20'000;
  Lib("large.cbl", CblFile(Library(kGames), true));
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("large.cbl"));
  ASSERT_TRUE(dlg.HasGame());
  QComboBox* numbers = Numbers();
  // The number box uses a model of its own rather than a QStandardItemModel holding one item per
  // game.
  EXPECT_EQ(qobject_cast<QStandardItemModel*>(numbers->model()), nullptr);
  ASSERT_EQ(numbers->count(), kGames);
  EXPECT_EQ(numbers->currentIndex(), 0);
  EXPECT_EQ(numbers->itemText(0), "1");
  EXPECT_EQ(numbers->itemText(kGames - 1), QString::number(kGames));
  numbers->showPopup();
  QAbstractItemView* view = numbers->view();
  ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
  // A list below the box, of the rows it shows: a popup of the style's would measure every
  // number before it opened.
  EXPECT_LE(view->height(), (numbers->maxVisibleItems() + 1) * view->sizeHintForRow(0));
  // Row 19998 of the open list is number 19999, game 19998, chosen with Return as a user would
  // choose it.
  view->setCurrentIndex(view->model()->index(kGames - 2, 0));
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return !view->isVisible(); }));
  EXPECT_EQ(numbers->currentText(), QString::number(kGames - 1));
  EXPECT_EQ(Text(1185), QString("game %1").arg(kGames - 2));
}

// A library is unpacked once when it is clicked and kept while it is shown: choosing one of
// its games reads that game's record alone, whatever became of the file meanwhile.
TEST_F(GameLibTest, ALibraryIsReadOnceWhileItIsShown) {
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("library.CBL"));
  ASSERT_TRUE(dlg.HasGame());
  // The library file is overwritten with non-library bytes after it was read.
  Lib("library.CBL", "no longer a library");
  ChooseNumber(5);
  // Choosing still finds game 5 and raises no box, so the records kept from the first read are
  // used.
  EXPECT_TRUE(dlg.HasGame());
  EXPECT_EQ(Text(1185), "game 5");
  EXPECT_TRUE(seams_.boxes.empty());
}

// A damaged record too short for a game is stepped over: no game after it is lost.
TEST_F(GameLibTest, AShortDamagedRecordLosesNoLaterGame) {
  CblLibraryFixture library = Library(3);
  std::string shortRecord(40, '\0');
  // A 40-byte record whose first four bytes hold its own length, 40, and nothing else.
  StoreUInt32(shortRecord, 0, 40);
  CblGameFixture after;
  after.title = "after";
  library.trailing = shortRecord + CblGameRecord(after);
  // Five claimed: three games, the short record and "after". The short record is skipped, leaving
  // four numbers, and index 3 is "after".
  library.gameCount = 5;
  Lib("short.cbl", CblFile(library, true));
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("short.cbl"));
  ASSERT_TRUE(dlg.HasGame());
  EXPECT_EQ(Items(), (QStringList{"1", "2", "3", "4"}));
  ChooseNumber(3);
  EXPECT_EQ(Text(1185), "after");
}

TEST_F(GameLibTest, AFailedLoadIsReportedAndNothingIsTaken) {
  struct Case {
    std::string name;
    std::function<void(CDlgGameLib&)> fail;
  } cases[] = {
      {"a broken game file after a library", [this](CDlgGameLib& dlg) { dlg.OnFileSelected(LibPath("broken.xqf")); }},
      {"a library game that does not read", [this](CDlgGameLib&) { ChooseNumber(kLibraryGames); }},
      {"a file that is gone", [this](CDlgGameLib& dlg) { dlg.OnFileSelected(LibPath("gone.pgn")); }},
  };
  // One game more, whose last move runs past its record.
  CblLibraryFixture damaged = Library(kLibraryGames);
  // Game 0's record is cut by three bytes and its leading length is rewritten to match, so it is
  // framed correctly and only its contents fail.
  std::string record = CblGameRecord(damaged.games.front());
  record.resize(record.size() - 3);
  StoreUInt32(record, 0, static_cast<std::uint32_t>(record.size()));
  damaged.trailing = record;
  // Eight claimed, so index kLibraryGames (7) of the number box is this damaged game.
  damaged.gameCount = kLibraryGames + 1;
  for (const Case& c : cases) {
    // Each case starts from the damaged library, no recorded boxes and a new dialog that has
    // already read the library, so every failure follows a good load.
    Lib("library.CBL", CblFile(damaged, true));
    seams_.boxes.clear();
    CDlgGameLib& dlg = Open();
    dlg.OnFileSelected(LibPath("library.CBL"));
    ASSERT_TRUE(dlg.HasGame()) << c.name;
    c.fail(dlg);
    // A failed load leaves no game, one open-failure box, empty preview labels and no path.
    EXPECT_FALSE(dlg.HasGame()) << c.name;
    EXPECT_EQ(seams_.BoxTexts(), QStringList{LangText(u"App", u"open_fail")}) << c.name;
    EXPECT_EQ(Text(1185), "") << c.name;
    EXPECT_EQ(Text(1111), "") << c.name;
    EXPECT_TRUE(dlg.GamePath().empty()) << c.name;
    // Even after Ok, nothing is handed over.
    Ok();
    EXPECT_EQ(dlg.TakeGame(), nullptr) << c.name;
  }
}

TEST_F(GameLibTest, OtherFilesAreIgnoredAndCancelTakesNothing) {
  CDlgGameLib& dlg = Open();
  dlg.OnFileSelected(LibPath("game.xqf"));
  // A non-game file is ignored: the XQF game stays previewed and no box appears.
  dlg.OnFileSelected(LibPath("notes.txt"));
  EXPECT_TRUE(dlg.HasGame());
  EXPECT_EQ(dlg.Kind(), FileKind::Xqf);
  EXPECT_EQ(Text(1185), "xqf event");
  EXPECT_TRUE(seams_.boxes.empty());
  Cancel();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(dlg.TakeGame(), nullptr);
}

TEST_F(GameLibTest, TheListShowsGameFilesAndOpensFolders) {
  CDlgGameLib& dlg = Open();
  CGamelibShellList* list = dlg.FileList();
  QFileSystemModel* model = list->Model();
  const QString libFolder = QString::fromStdString((dir_.Path() / "lib").string());
  // Names of the rows under the list's root, read from the file model.
  auto shown = [&] {
    std::set<QString> names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) names.insert(model->fileName(model->index(row, 0, root)));
    return names;
  };
  // notes.txt is absent: the list shows the folder and the game files, not other files.
  const std::set<QString> expected{"broken.xqf", "game.xml", "game.xqf",      "library.CBL",
                                   "sub",        "test.pgn", "ucci_test1.xqf"};
  // The file model fills in the background, so the test waits for the rows.
  ASSERT_TRUE(WaitFor([&] { return shown() == expected; }));
  EXPECT_EQ(model->headerData(CGamelibShellList::NAME_COLUMN, Qt::Horizontal).toString(), "名称");
  EXPECT_EQ(model->headerData(CGamelibShellList::SIZE_COLUMN, Qt::Horizontal).toString(), "大小");
  EXPECT_EQ(model->headerData(CGamelibShellList::DATE_COLUMN, Qt::Horizontal).toString(), "修改日期");
  const QModelIndex sub = model->index(QString::fromStdString(LibPath("sub").string()));
  // A folder shows no size.
  EXPECT_EQ(model->data(sub.siblingAtColumn(CGamelibShellList::SIZE_COLUMN)).toString(), "");

  // A click on a file previews it; one on a folder does nothing.
  const QModelIndex xqf = model->index(QString::fromStdString(LibPath("game.xqf").string()));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(xqf).center());
  EXPECT_EQ(Text(1185), "xqf event");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(sub).center());
  EXPECT_EQ(Text(1185), "xqf event");
  // A single click on a folder leaves the list in lib.
  EXPECT_EQ(list->Folder(), libFolder);

  // A double click opens the folder and the breadcrumb follows; its first button goes back.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(sub).center());
  // The double click is handled at once, but the folder's rows arrive later, so they are waited
  // for below.
  EXPECT_EQ(list->Folder(), libFolder + "/sub");
  EXPECT_EQ(dlg.Breadcrumb()->Folders(), (QStringList{libFolder, libFolder + "/sub"}));
  ASSERT_TRUE(WaitFor([&] { return shown() == std::set<QString>{"inner.xqf"}; }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QList<QToolButton*> crumbs = dlg.Breadcrumb()->findChildren<QToolButton*>();
  ASSERT_EQ(crumbs.size(), 2);
  EXPECT_EQ(crumbs[0]->text(), "lib");
  // The first crumb leads back to lib, and the breadcrumb drops the sub entry.
  QTest::mouseClick(crumbs[0], Qt::LeftButton);
  EXPECT_EQ(list->Folder(), libFolder);
  EXPECT_EQ(dlg.Breadcrumb()->Folders(), QStringList{libFolder});
  EXPECT_TRUE(WaitFor([&] { return shown() == expected; }));
}

// Without its lib folder the dialog makes it and shows it, empty; where it cannot be made,
// the list shows nothing rather than some other folder.
TEST_F(GameLibTest, AMissingLibraryFolderIsMadeOrShownEmpty) {
  // Three states of the lib path before the dialog opens: absent, a regular file, and a symbolic
  // link to a path that does not exist.
  enum class Lib { Missing, File, DanglingLink };
  const QString libFolder = QString::fromStdString((dir_.Path() / "lib").string());
  for (Lib lib : {Lib::Missing, Lib::File, Lib::DanglingLink}) {
    SCOPED_TRACE(int(lib));
    // Clears whatever the fixture or the previous case left at lib.
    std::filesystem::remove_all(dir_.Path() / "lib");
    if (lib == Lib::File) dir_.Write("lib", "a file in the way");
    if (lib == Lib::DanglingLink) std::filesystem::create_symlink(dir_.Path() / "gone" / "lib", dir_.Path() / "lib");
    CDlgGameLib& dlg = Open();
    // Only an absent folder is created; a file or link in the way is left as it is.
    EXPECT_EQ(std::filesystem::is_directory(dir_.Path() / "lib"), lib == Lib::Missing);
    CGamelibShellList* list = dlg.FileList();
    QStringList loaded;
    QObject::connect(list->Model(), &QFileSystemModel::directoryLoaded,
                     [&loaded](const QString& folder) { loaded << folder; });
    // In all three cases the list and the breadcrumb name lib, never another folder.
    EXPECT_EQ(list->Folder(), libFolder);
    EXPECT_EQ(dlg.Breadcrumb()->Folders(), QStringList{libFolder});
    // The model reads folders in the background: once it has read the one shown, the list
    // shows all it will. Where there is none to show, the model reads nothing, and nothing
    // later would show that it read another: the list is given a moment.
    if (lib == Lib::Missing) {
      EXPECT_EQ(list->Model()->filePath(list->rootIndex()), libFolder);
      ASSERT_TRUE(WaitFor([&] { return loaded.contains(libFolder); }));
    } else {
      RunEvents(std::chrono::milliseconds(300));
    }
    // Whatever the case, the shown root has no rows.
    EXPECT_EQ(list->model()->rowCount(list->rootIndex()), 0);
  }
}

}  // namespace
