/*
 * Tests the CBL library dialog, which shows a library's header and games from the records it is
 * given. On OK it imports the chosen game into the game passed to it. The fixture's game starts
 * with its own event and one move, so a test can tell whether it was replaced or kept. ChooseAndOk
 * shows the dialog, sets or clears the selection and accepts, the order a user follows. The cases
 * cover the shown texts, hostile texts, an import that works, one that fails and is reported, OK
 * with nothing to import, an unreadable header, and Cancel.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

#include "byte_writer.h"
#include "cbl_library_fixture.h"
#include "dialog_fixture.h"
#include "dlg_cbl_info.h"
#include "game_chess.h"
#include "hostile_texts.h"

namespace {

class CblInfoDlgTest : public DialogTest {
 protected:
  CblInfoDlgTest() {
    game_.header.event = "Current game";
    game_.AddMove(game_.root, MoveFromIccs("h2e2"));
  }

  static QString Cell(const CDlgCblInfo& dialog, int row, int column) {
    const QAbstractItemModel* model = dialog.GameList()->model();
    return model->data(model->index(row, column)).toString();
  }
  // The dialog shown, with row (or none) chosen, after OK.
  void ChooseAndOk(CDlgCblInfo& dialog, int row) {
    dialog.show();
    // A negative row clears the selection, which the dialog otherwise sets to the first row when
    // it opens.
    if (row < 0)
      dialog.GameList()->clearSelection();
    else
      dialog.GameList()->selectRow(row);
    dialog.accept();
  }
  void ExpectCurrentGameKept() {
    EXPECT_EQ(game_.header.event, "Current game");
    EXPECT_EQ(game_.root.children.size(), 1u);
  }

  CGameChess game_;
};

TEST_F(CblInfoDlgTest, ShowsTheLibraryAndItsGames) {
  const CCblRecords records = CblRecordsOf(CblBody(ThreeGameLibrary()));
  CDlgCblInfo dialog(records, game_);
  EXPECT_EQ(dialog.objectName(), "d209");
  EXPECT_EQ(Find<QLabel>(dialog, CDlgCblInfo::NAME_ID)->text(), "Library");
  EXPECT_EQ(Find<QLabel>(dialog, CDlgCblInfo::AUTHOR_ID)->text(), "Author");
  EXPECT_EQ(Find<QLabel>(dialog, CDlgCblInfo::DATE_ID)->text(), "2024-08-26 10:00:00");
  EXPECT_EQ(Find<QLabel>(dialog, CDlgCblInfo::COUNT_ID)->text(), "3");
  EXPECT_EQ(Find<QPlainTextEdit>(dialog, CDlgCblInfo::NOTE_ID)->toPlainText(), "A note");
  EXPECT_EQ(Find<QLabel>(dialog, 1170)->text(), QStringLiteral("棋库名"));
  ASSERT_EQ(dialog.GameList()->model()->rowCount(), 3);
  // Columns are the game's number from 1, title, red, black and the result text mapped from the
  // fixture's result codes 3, 7 and 2.
  const QStringList rows[] = {{"1", "Game one", "Red1", "Black1", QStringLiteral("和棋")},
                              {"2", "Game two", "Red2", "Black2", QStringLiteral("红胜")},
                              {"3", "Game three", "Red3", "Black3", QStringLiteral("黑胜")}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 5; ++column) EXPECT_EQ(Cell(dialog, row, column), rows[row][column]);
  EXPECT_EQ(dialog.GameList()->model()->headerData(1, Qt::Horizontal), QStringLiteral("标题"));
  EXPECT_EQ(dialog.GameList()->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(dialog.GameList()->selectionModel()->selectedRows().front().row(), 0);
}

// The library's texts and its games' titles and players are shown as they are, never read as
// rich text and never wider than the screen.
TEST_F(CblInfoDlgTest, LibraryTextsAreShownAsPlainText) {
  // HostileTexts is given the picture's path, and the probe records whether that file is ever
  // opened; showing the texts must never open it.
  OpenedFileProbe picture(dir_.Path() / "picture.png");
  for (const HostileText& hostile : HostileTexts(picture.Path())) {
    SCOPED_TRACE(hostile.name);
    CblLibraryFixture library = ThreeGameLibrary();
    library.name = library.author = library.libraryNote = hostile.gbk;
    // The date has a fixed size.
    library.modifiedDate = hostile.gbk;
    // The date field is 19 characters wide, so the hostile text is cut or padded with spaces, and
    // the expected label is built from the resized date.
    library.modifiedDate.resize(19, ' ');
    for (CblGameFixture& game : library.games) game.title = game.red = game.black = hostile.gbk;
    const CCblRecords records = CblRecordsOf(CblBody(library));
    CDlgCblInfo dialog(records, game_);
    const QString text = GbkToQString(hostile.gbk);
    ExpectShownPlainly(*Find<QLabel>(dialog, CDlgCblInfo::NAME_ID), text);
    ExpectShownPlainly(*Find<QLabel>(dialog, CDlgCblInfo::AUTHOR_ID), text);
    ExpectShownPlainly(*Find<QLabel>(dialog, CDlgCblInfo::DATE_ID), GbkToQString(library.modifiedDate));
    EXPECT_TRUE(Find<QPlainTextEdit>(dialog, CDlgCblInfo::NOTE_ID)->toPlainText() == text);
    const QAbstractItemModel* model = dialog.GameList()->model();
    ASSERT_EQ(model->rowCount(), 3);
    for (int column : {1, 2, 3}) {
      ExpectOneLineOf(Cell(dialog, 0, column), text);
      EXPECT_FALSE(model->data(model->index(0, column), Qt::ToolTipRole).isValid()) << column;
    }
    ExpectEveryLabelPlain(dialog);
    ExpectWithinScreen(dialog);
    EXPECT_FALSE(picture.Opened());
  }
}

TEST_F(CblInfoDlgTest, OkImportsTheChosenGame) {
  const CCblRecords records = CblRecordsOf(CblBody(ThreeGameLibrary()));
  CDlgCblInfo dialog(records, game_);
  // Row 1 is Game two: its header and its three-move main line replace the fixture's game, and no
  // message box is shown.
  ChooseAndOk(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(game_.header.event, "Game two");
  EXPECT_EQ(game_.header.red, "Red2");
  EXPECT_EQ(game_.header.result, RESULT_RED_WINS);
  int moves = 0;
  // Counts the moves by following the first child from the root down to a leaf.
  for (const CMoveNode* node = &game_.root; !node->children.empty(); node = node->children.front()) ++moves;
  EXPECT_EQ(moves, 3);
  EXPECT_TRUE(seams_.boxes.empty());
}

TEST_F(CblInfoDlgTest, AFailedImportIsReportedAndKeepsTheGame) {
  CblLibraryFixture library = ThreeGameLibrary();
  library.games.clear();
  library.gameCount = 1;
  // Leading fields whole, the last move cut short.
  std::string record = CblGameRecord(ThreeGameLibrary().games[0]);
  record.resize(record.size() - 3);
  // The size field at offset 0 is rewritten to the shorter length, so the record is still listed
  // as one row but its moves fail to import.
  StoreUInt32(record, 0, static_cast<std::uint32_t>(record.size()));
  const CCblRecords records = CblRecordsOf(CblBody(library) + record);
  CDlgCblInfo dialog(records, game_);
  ASSERT_EQ(dialog.GameList()->model()->rowCount(), 1);
  ChooseAndOk(dialog, 0);
  // The failed import leaves the dialog open and is reported once, in a message box with the
  // program's caption.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(seams_.BoxTexts(), QStringList{QStringLiteral("文件打开失败")});
  EXPECT_EQ(seams_.boxes.front().caption, QStringLiteral("栖枫象棋"));
  ExpectCurrentGameKept();
}

TEST_F(CblInfoDlgTest, NothingImportedClosesAsCancelled) {
  const std::string good = CblBody(ThreeGameLibrary());
  std::string unreadable = good;
  // A length one past the body at offset 0 makes the header unreadable, so no rows are listed and
  // OK has nothing to import.
  StoreUInt32(unreadable, 0, static_cast<std::uint32_t>(unreadable.size() + 1));
  const struct {
    const char* name;
    const std::string& body;
    int row;
  } cases[] = {{"no row chosen", good, -1}, {"unreadable header", unreadable, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CCblRecords records = CblRecordsOf(c.body);
    CDlgCblInfo dialog(records, game_);
    ChooseAndOk(dialog, c.row);
    EXPECT_FALSE(dialog.isVisible());
    // Both cases close as Rejected and leave the fixture's game as it was.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ExpectCurrentGameKept();
  }
}

TEST_F(CblInfoDlgTest, AnUnreadableHeaderShowsWhatWasReadAndNoRows) {
  const CblLibraryFixture library = ThreeGameLibrary();
  std::string body = CblBody(library);
  StoreUInt32(body, 4 + library.name.size() + 4 + library.secondText.size() + 4,
              static_cast<std::uint32_t>(body.size() + 1));
  const CCblRecords records = CblRecordsOf(body);
  CDlgCblInfo dialog(records, game_);
  // This header gives a first record offset of -1000; the name read before the bad length is
  // shown, and the author and count stay empty.
  EXPECT_EQ(dialog.FirstRecordOffset(), -1000);
  EXPECT_EQ(Find<QLabel>(dialog, CDlgCblInfo::NAME_ID)->text(), "Library");
  EXPECT_EQ(Find<QLabel>(dialog, CDlgCblInfo::AUTHOR_ID)->text(), "");
  EXPECT_EQ(Find<QLabel>(dialog, CDlgCblInfo::COUNT_ID)->text(), "");
  EXPECT_EQ(dialog.GameList()->model()->rowCount(), 0);
}

TEST_F(CblInfoDlgTest, CancelImportsNothing) {
  const CCblRecords records = CblRecordsOf(CblBody(ThreeGameLibrary()));
  CDlgCblInfo dialog(records, game_);
  dialog.show();
  dialog.GameList()->selectRow(2);
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ExpectCurrentGameKept();
}

}  // namespace
