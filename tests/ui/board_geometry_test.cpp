/*
 * Checks how CBoardPainter lays out the board: which sizes the board-size setting and fixed piece
 * sizes give, how squares map to points and back in all four orientations, and which points lie
 * off the board. The fixture installs a setup manager globally for as long as a test runs. Piece
 * loading is checked in one step and also split into StartApplyingBoardSize then
 * FinishReadingPictures; in the split form the strip and any error box appear only after the
 * second call. Error boxes are collected by FakeUiSeams, and the tests inspect what it collected.
 */
#include <gtest/gtest.h>

#include <climits>

#include "board_painter.h"
#include "fake_ui_seams.h"
#include "painter_fixture.h"
#include "setup_manager.h"

namespace {

// One expected layout per piece size; in each row cell is pieceSize + 1, boardRight is margin + 9
// * cell and boardBottom is margin + 10 * cell, e.g. 3 + 9 * 28 = 255.
struct SizeRow {
  int pieceSize, cell, margin, boardRight, boardBottom, imageWidth, imageHeight;
};
constexpr SizeRow kSizes[] = {
    {27, 28, 3, 255, 283, 282, 318},
    {36, 37, 4, 337, 374, 373, 418},
    {45, 46, 5, 419, 465, 464, 518},
    {64, 65, 8, 593, 658, 657, 730},
};

// Both margins are checked against the same value, so every layout here is square-margined.
void ExpectRow(const BoardGeometry& g, const SizeRow& row) {
  EXPECT_EQ(g.pieceSize, row.pieceSize);
  EXPECT_EQ(g.cell, row.cell);
  EXPECT_EQ(g.marginX, row.margin);
  EXPECT_EQ(g.marginY, row.margin);
  EXPECT_EQ(g.boardRight, row.boardRight);
  EXPECT_EQ(g.boardBottom, row.boardBottom);
  EXPECT_EQ(g.ImageRect(), QRect(0, 0, row.imageWidth, row.imageHeight));
}

class PainterWithSettings : public ::testing::Test {
 protected:
  PainterWithSettings() {
    WritePainterPictures(dir_);
    SetSetupManager(&setup_);
  }
  // Clears the global pointer before setup_ is destroyed, so later tests never reach a destroyed
  // manager.
  ~PainterWithSettings() override { SetSetupManager(nullptr); }

  TempProgramDir dir_;
  CSetupManagerEx setup_;
  FakeUiSeams seams_;
};

TEST_F(PainterWithSettings, BoardSizeSettingChoosesTheGeometry) {
  // Settings 0 to 3 pick the rows in order; an out-of-range value such as 7 or -1 falls back to
  // the middle size, row 1.
  const struct {
    int boardsize;
    const SizeRow& row;
  } cases[] = {{0, kSizes[0]}, {1, kSizes[1]}, {2, kSizes[2]}, {3, kSizes[3]}, {7, kSizes[1]}, {-1, kSizes[1]}};
  setup_.ui.piece = "test.bmp";
  setup_.ui.boardbk = "plain.png";
  for (const auto& c : cases) {
    CBoardPainter painter;
    setup_.ui.boardsize = c.boardsize;
    painter.ApplyBoardSize();
    SCOPED_TRACE(c.boardsize);
    ExpectRow(painter.Geometry(), c.row);
    EXPECT_EQ(painter.StripCell(), kFixtureStripCell);
  }
  // Loading the fixture's pictures must raise no error box.
  EXPECT_TRUE(seams_.boxes.empty());
}

// With no picture names, no strip is loaded and its cell stays 0, yet this is not an error.
TEST_F(PainterWithSettings, EmptyPictureNamesLoadNothing) {
  setup_.ui.piece.clear();
  setup_.ui.boardbk.clear();
  CBoardPainter painter;
  painter.ApplyBoardSize();
  EXPECT_EQ(painter.StripCell(), 0);
  EXPECT_TRUE(seams_.boxes.empty());
}

// The pictures read on other threads are in place once the reading is finished, as
// ApplyBoardSize puts them: a piece file that cannot be read falls back to the default strip.
TEST_F(PainterWithSettings, PicturesReadMeanwhileAreInPlaceOnceFinished) {
  dir_.Write("img/piece/default.bmp", StripBmp(20));
  setup_.ui.boardbk = "plain.png";
  setup_.ui.boardsize = 3;
  const struct {
    const char* piece;
    int stripCell;
  } cases[] = {{"test.bmp", kFixtureStripCell}, {"missing.bmp", 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    setup_.ui.piece = c.piece;
    CBoardPainter painter;
    // The geometry is already final here, but the strip is not: its cell stays 0 until
    // FinishReadingPictures.
    painter.StartApplyingBoardSize();
    ExpectRow(painter.Geometry(), kSizes[3]);
    EXPECT_EQ(painter.StripCell(), 0);
    painter.FinishReadingPictures();
    EXPECT_EQ(painter.StripCell(), c.stripCell);
  }
  EXPECT_TRUE(seams_.boxes.empty());
}

// Without the default strip either, the box comes on the window's thread when the reading
// is finished.
TEST_F(PainterWithSettings, AMissingStripReadMeanwhileIsSaidWhenFinished) {
  setup_.ui.piece = "missing.bmp";
  CBoardPainter painter;
  painter.StartApplyingBoardSize();
  // The error is held back until the reading finishes, so no box appears from the reading thread.
  EXPECT_TRUE(seams_.boxes.empty());
  painter.FinishReadingPictures();
  ASSERT_EQ(seams_.boxes.size(), 1u);
  EXPECT_EQ(seams_.boxes[0].text, "No pieces file default.bmp");
  EXPECT_EQ(painter.StripCell(), 0);
}

// A new painter starts at piece size 36, and each fixed size then gives exactly its row.
TEST(BoardPainter, StartsAtTheMiddleSizeAndTakesFixedSizes) {
  CBoardPainter painter;
  ExpectRow(painter.Geometry(), kSizes[1]);
  for (const SizeRow& row : kSizes) {
    painter.SetPieceSize(row.pieceSize);
    ExpectRow(painter.Geometry(), row);
  }
}

TEST(BoardPainter, LoadPiecesFallsBackToTheDefaultStrip) {
  TempProgramDir dir;
  FakeUiSeams seams;
  dir.Write("img/piece/default.bmp", StripBmp(20));
  // A file holding only the two header bytes counts as unreadable, the same as a missing one.
  dir.Write("img/piece/broken.bmp", "BM");
  dir.Write("img/piece/wide.bmp", StripBmp(kFixtureStripCell));
  CBoardPainter painter;
  EXPECT_EQ(painter.LoadPieces("wide.bmp"), 0);
  // 30 is kFixtureStripCell, the strip cell that wide.bmp was written with.
  EXPECT_EQ(painter.StripCell(), 30);
  for (const char* name : {"missing.bmp", "broken.bmp"}) {
    EXPECT_EQ(painter.LoadPieces(name), 0) << name;
    EXPECT_EQ(painter.StripCell(), 20) << name;
  }
  EXPECT_TRUE(seams.boxes.empty());
}

TEST(BoardPainter, LoadPiecesWithoutDefaultStripShowsAnErrorAndKeepsTheStrip) {
  TempProgramDir dir;
  FakeUiSeams seams;
  CBoardPainter painter;
  EXPECT_EQ(painter.LoadPieces("missing.bmp"), -10);
  EXPECT_EQ(painter.StripCell(), 0);
  dir.Write("img/piece/wide.bmp", StripBmp(kFixtureStripCell));
  ASSERT_EQ(painter.LoadPieces("wide.bmp"), 0);
  // A failed load with no default strip keeps the strip loaded before, so the cell stays at 30.
  EXPECT_EQ(painter.LoadPieces("missing.bmp"), -10);
  EXPECT_EQ(painter.StripCell(), 30);
  ASSERT_EQ(seams.boxes.size(), 2u);
  for (const auto& m : seams.boxes) {
    EXPECT_EQ(m.text, "No pieces file default.bmp");
    EXPECT_EQ(m.caption, "Error");
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
  }
}

// The box belongs to the window the painter draws in, whatever window is active then.
TEST(BoardPainter, TheMissingPiecesBoxBelongsToThePaintersWindow) {
  TempProgramDir dir;
  FakeUiSeams seams;
  // The painter's owner is a child widget; the box is expected on its top-level window.
  QWidget window;
  auto* board = new QWidget(&window);
  CBoardPainter painter;
  painter.SetOwner(board);
  EXPECT_EQ(painter.LoadPieces("missing.bmp"), -10);
  ASSERT_EQ(seams.boxes.size(), 1u);
  EXPECT_EQ(seams.boxes[0].owner, &window);
}

TEST(BoardPainter, GivenPointsAndSquares) {
  CBoardPainter painter;
  EXPECT_EQ(painter.SquareToPoint(0, BoardOrientation(0)), QPoint(41, 374));
  EXPECT_EQ(painter.SquareToPoint(0, BoardOrientation::BlackBottom), QPoint(337, 41));
  EXPECT_EQ(painter.PointToSquare({41, 41}, BoardOrientation(0)), 81);
  EXPECT_EQ(painter.PointToSquare({337, 374}, BoardOrientation(0)), 8);
}

// Every point of a square's cell maps back to the square, in every size and orientation,
// and the oriented point lies where the orientation puts the file and the rank.
TEST(BoardPainter, SquaresAndPointsMapBothWays) {
  CBoardPainter painter;
  for (const SizeRow& row : kSizes) {
    painter.SetPieceSize(row.pieceSize);
    const int c = row.cell;
    const int h = c / 2;
    for (int orientation = 0; orientation < 4; ++orientation) {
      for (Square s = 0; s < SQUARE_NB; ++s) {
        const QPoint p = painter.SquareToPoint(s, BoardOrientation(orientation));
        // Orientation bit 2 mirrors the files and bit 1 flips the ranks.
        const int column = orientation & 2 ? 8 - FileOf(s) : FileOf(s);
        const int line = orientation & 1 ? RankOf(s) : 9 - RankOf(s);
        ASSERT_EQ(p, QPoint(row.margin + (column + 1) * c, row.margin + (line + 1) * c)) << s;
        // A point's cell spans from h - c to h - 1 around it; for c = 37 and h = 18 that is -19 to
        // +17, and these four offsets are its corners.
        for (QPoint d : {QPoint(0, 0), QPoint(h - 1, h - 1), QPoint(h - c, h - c), QPoint(h - 1, h - c)})
          ASSERT_EQ(painter.PointToSquare(p + d, BoardOrientation(orientation)), s)
              << s << " " << orientation << " " << d.x();
      }
    }
  }
}

TEST(BoardPainter, PointsOffTheBoardGiveNoSquare) {
  CBoardPainter painter;
  for (const SizeRow& row : kSizes) {
    painter.SetPieceSize(row.pieceSize);
    const int h = row.cell / 2;
    // With margin 4 and cell 37, left is 4 + 18 = 22, which is 41 - 19, the first point minus its
    // cell's reach.
    const int left = row.margin + h;  // the first cell begins here
    // One past the last cell: 337 + 18 = 355, while the cell around 337 ends at 354.
    const int right = row.boardRight + h;
    const int bottom = row.boardBottom + h;
    // The extreme coordinates check that the arithmetic yields no square through overflow.
    const QPoint off[] = {{left - 1, 100},
                          {100, left - 1},
                          {left - row.cell, 100},
                          {100, left - row.cell},
                          {right, 100},
                          {100, bottom},
                          {-1, -1},
                          {0, 0},
                          {INT_MIN, INT_MIN},
                          {INT_MAX, INT_MAX},
                          {INT_MIN, 100},
                          {100, INT_MAX}};
    for (int orientation = 0; orientation < 4; ++orientation)
      for (QPoint p : off)
        EXPECT_EQ(painter.PointToSquare(p, BoardOrientation(orientation)), SQ_NONE) << p.x() << "," << p.y();
    // The first and last pixels inside the cells still map to squares, so the off-board points
    // above sit right at the border.
    EXPECT_NE(painter.PointToSquare({left, left}, BoardOrientation(0)), SQ_NONE);
    EXPECT_NE(painter.PointToSquare({right - 1, bottom - 1}, BoardOrientation(0)), SQ_NONE);
  }
}

// IsInBoard is stricter than PointToSquare: the first pixel of the first cell, left, is outside
// for IsInBoard although it maps to a square.
TEST(BoardPainter, IsInBoardExcludesTheEdges) {
  CBoardPainter painter;
  for (const SizeRow& row : kSizes) {
    painter.SetPieceSize(row.pieceSize);
    const int h = row.cell / 2;
    const int left = row.margin + h;
    const int right = row.boardRight + h;
    const int bottom = row.boardBottom + h;
    // Fifty pixels in keeps the other coordinate well inside the board.
    const int y = left + 50;
    const struct {
      QPoint point;
      bool in;
    } cases[] = {{{left, y}, false},     {{left + 1, y}, true},   {{right, y}, false},
                 {{right - 1, y}, true}, {{y, left}, false},      {{y, left + 1}, true},
                 {{y, bottom}, false},   {{y, bottom - 1}, true}, {{INT_MIN, INT_MIN}, false}};
    for (const auto& c : cases) {
      EXPECT_EQ(painter.IsInBoard(c.point), c.in) << row.pieceSize << ": " << c.point.x() << "," << c.point.y();
      // Any point IsInBoard accepts must also map to a square.
      if (c.in) {
        EXPECT_NE(painter.PointToSquare(c.point, BoardOrientation(0)), SQ_NONE);
      }
    }
  }
}

}  // namespace
