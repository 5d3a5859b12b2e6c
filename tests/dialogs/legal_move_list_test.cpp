#include <QCoreApplication>
#include <QScrollBar>
#include <algorithm>

#include "control_helpers.h"
#include "hostile_texts.h"
#include "lang_text.h"
#include "painted_contrast.h"
#include "pane_fixture.h"
#include "setup_manager.h"

namespace {

using Col = CListLegalMove::Column;

// Legal moves of the position as the list must order them: highest move code first.
std::vector<Move> LegalMovesDescending(const CPosition& pos) {
  std::vector<Move> moves;
  for (const std::string& text : LegalMoveTexts(pos)) moves.push_back(MoveFromIccs(text));
  std::sort(moves.rbegin(), moves.rend());
  return moves;
}

std::vector<Move> ListedMoves(const CListLegalMove& list) {
  std::vector<Move> moves;
  for (int row = 0; row < list.rowCount(); ++row) moves.push_back(list.RowMove(row));
  return moves;
}

// Shows moves in coordinates while it lives.
struct CoordinateMoves {
  CoordinateMoves() {
    setup.Reset();
    setup.var.gbmove = false;
    SetSetupManager(&setup);
  }
  ~CoordinateMoves() { SetSetupManager(nullptr); }
  CSetupManagerEx setup;
};

}  // namespace

TEST_F(PaneTest, ListsTheLegalMovesOfTheMapOnlyHighestMoveCodeFirst) {
  const std::uint64_t key = BookKey(afterCannon);
  book.Add(Row(key, "h7e7", 30));
  book.Add(Row(key, "e9e7", 50));  // the elephant cannot go there
  book.Add(Row(key, "a0a1", 40));  // a piece of the side that has just moved
  book.Add(Row(key, "b9b9", 40));  // no move at all
  ShowPosition(afterCannon);
  ASSERT_GT(center.MoveMap().size(), LegalMoveTexts(afterCannon).size());

  EXPECT_EQ(ListedMoves(List()), LegalMovesDescending(afterCannon));
  for (const char* illegal : {"e9e7", "a0a1", "b9b9"}) EXPECT_EQ(RowOf(illegal), -1) << illegal;
}

TEST_F(PaneTest, RowsShowTheBookEntryDirectOrMirrored) {
  const std::uint64_t key = BookKey(afterCannon);
  BookRow known = Row(key, "h7e7", 30);
  known.redWins = 12;
  known.draws = 7;
  known.blackWins = 3;
  known.comment = "中炮对中炮";
  book.Add(known);
  book.Add(Row(key, "b7e7", 15, std::nullopt));           // a NULL mark: may be picked, shown as off
  book.Add(Row(key, "h9g7", 8, 0));                       // switched off: the book does not offer it
  book.Add(Row(BookKeyMirror(afterCannon), "h9i7", 20));  // b9a7 seen from the mirrored position
  ShowPosition(afterCannon);

  const struct {
    const char* move;
    QString score, redWins, draws, blackWins, comment;
    bool mark;
  } cases[] = {
      {"h7e7", "30", "12", "7", "3", "中炮对中炮", true},
      {"b7e7", "15", "0", "0", "0", "", false},
      {"h9g7", "0", "0", "0", "0", "", false},
      {"b9a7", "20", "0", "0", "0", "", true},
      {"a6a5", "0", "0", "0", "0", "", false},  // a legal move the book lacks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    ASSERT_GE(RowOf(c.move), 0);
    EXPECT_EQ(Cell(c.move, Col::COL_KEY).toInt(), int(MoveFromIccs(c.move)));
    EXPECT_EQ(Cell(c.move, Col::COL_SCORE), c.score);
    EXPECT_EQ(Cell(c.move, Col::COL_RED_WINS), c.redWins);
    EXPECT_EQ(Cell(c.move, Col::COL_DRAWS), c.draws);
    EXPECT_EQ(Cell(c.move, Col::COL_BLACK_WINS), c.blackWins);
    EXPECT_EQ(Cell(c.move, Col::COL_COMMENT), c.comment);
    EXPECT_EQ(Cell(c.move, Col::COL_VALID), "");
    EXPECT_EQ(HasValidMark(c.move), c.mark);
  }
}

// A book is a file from outside: its comments are shown on one line as they are.
TEST_F(PaneTest, BookCommentsAreShownAsTheyAre) {
  OpenedFileProbe picture(dir.Path() / "picture.png");
  const std::uint64_t key = BookKey(afterCannon);
  for (const HostileText& hostile : HostileTexts(picture.Path())) {
    SCOPED_TRACE(hostile.name);
    // Comments are UTF-8 in the book and shown as GBK reads them.
    const QString text = GbkToQString(QStringToGbk(GbkToQString(hostile.gbk)));
    BookRow row = Row(key, "h7e7", 30);
    row.comment = text.toStdString();
    book.Exec("DELETE FROM bhobk");
    book.Add(row);
    ShowPosition(afterCannon);
    ExpectOneLineOf(Cell("h7e7", Col::COL_COMMENT), text);
    pane.grab();
    EXPECT_FALSE(picture.Opened());
  }
}

TEST_F(PaneTest, MovesAreInChineseUnlessTheSettingAsksForCoordinates) {
  ShowPosition(afterCannon);
  EXPECT_EQ(Cell("h7e7", Col::COL_MOVE), "炮８平５");
  {
    CoordinateMoves coordinates;
    ShowPosition(afterCannon);
    EXPECT_EQ(Cell("h7e7", Col::COL_MOVE), "h7e7");
  }
}

TEST_F(PaneTest, AnEmptyBookListsEveryLegalMoveWithZerosAndNoMarks) {
  ShowPosition(afterBoth);
  ASSERT_EQ(List().rowCount(), int(LegalMoveTexts(afterBoth).size()));
  for (int row = 0; row < List().rowCount(); ++row) {
    for (int column : {Col::COL_SCORE, Col::COL_RED_WINS, Col::COL_DRAWS, Col::COL_BLACK_WINS})
      EXPECT_EQ(List().item(row, column)->text(), "0") << row << " " << column;
    EXPECT_TRUE(List().item(row, Col::COL_VALID)->icon().isNull()) << row;
  }
}

TEST_F(PaneTest, ARefillReplacesTheRowsOfTheFormerPosition) {
  book.Add(Row(BookKey(afterCannon), "h7e7", 30));
  ShowPosition(afterCannon);
  ShowPosition(afterBoth);
  EXPECT_EQ(ListedMoves(List()), LegalMovesDescending(afterBoth));
  EXPECT_EQ(List().ShownBookKey(), BookKey(afterBoth));
}

// A refill of the position shown, after a book edit, shows the new book and keeps the person's
// place; a refill of another position starts at its top.
TEST_F(PaneTest, ARefillOfTheShownPositionKeepsThePersonsPlace) {
  for (Move m : LegalMovesDescending(afterCannon)) {
    const std::string iccs = MoveToIccs(m);
    book.Add(Row(BookKey(afterCannon), iccs.c_str(), iccs == "h7e7" ? 30 : iccs == "b7e7" ? 10 : 5));
  }
  ShowPosition(afterCannon);
  QCoreApplication::processEvents();
  QScrollBar* scroll = List().verticalScrollBar();
  ASSERT_GT(scroll->maximum(), 0) << "the list scrolls";
  // The chosen row is out of sight at the end of the list: the person scrolled away from it.
  const Move chosen = List().RowMove(0);
  List().setCurrentCell(0, Col::COL_VALID);
  scroll->setValue(scroll->maximum());
  const int scrolled = scroll->value();
  center.SetScoreInMap(chosen, 77);
  List().FillFromBook(afterCannon, center.MoveMap());
  QCoreApplication::processEvents();
  EXPECT_EQ(List().item(0, Col::COL_SCORE)->text(), "77");
  EXPECT_EQ(Cell("h7e7", Col::COL_SCORE), "30");
  EXPECT_EQ(List().RowMove(List().currentRow()), chosen);
  EXPECT_EQ(List().currentColumn(), Col::COL_VALID);
  EXPECT_EQ(scroll->value(), scrolled);

  ShowPosition(afterBoth);
  QCoreApplication::processEvents();
  EXPECT_EQ(scroll->value(), 0);
}

TEST_F(PaneTest, ColumnsHaveTheirCaptionsAndWidths) {
  const struct {
    const char16_t* key;
    int width;
  } columns[] = {{nullptr, 1},  {u"move", 80}, {u"score", 60}, {u"wwin", 60},
                 {u"draw", 60}, {u"bwin", 60}, {u"valid", 60}, {u"comm", 180}};
  ASSERT_EQ(List().columnCount(), 8);
  for (int column = 0; column < 8; ++column) {
    const auto& c = columns[column];
    EXPECT_EQ(List().horizontalHeaderItem(column)->text(), c.key ? LangText(u"CbLegalMove", c.key) : QString());
    EXPECT_EQ(List().columnWidth(column), c.width) << column;
  }
  EXPECT_EQ(List().horizontalHeaderItem(Col::COL_SCORE)->text(), "分数");
}

// The list keeps its own light base on every theme: its moves read there, plain and selected.
TEST_F(PaneTest, MovesCanBeReadPlainAndSelectedOnEveryTheme) {
  ShowPosition(afterCannon);
  ASSERT_GE(List().rowCount(), 2);
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(VisualThemeNames()[theme].toStdString());
    SetVisualTheme(theme);
    QCoreApplication::processEvents();
    EXPECT_GE(SelectedCellContrast(List(), List().model()->index(0, Col::COL_MOVE)), 4.5);
    const QImage image = GrabWithSharpLetters(List(), *List().viewport());
    EXPECT_GE(PaintedContrast(image, List().visualRect(List().model()->index(1, Col::COL_MOVE))), 4.5);
  }
  SetVisualTheme(0);
}
