#include <gtest/gtest.h>

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "board_painter.h"
#include "painter_fixture.h"
#include "types.h"

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kOutside = 0xFFFF00FFu;
constexpr QRgb kDarkFrame = 0xFF646464u;
constexpr QRgb kLightFrame = 0xFFE1E1E1u;

// Piece codes in strip order: red king, advisor, elephant, chariot, horse, cannon, pawn,
// then the black ones.
constexpr int kCodesInStripOrder[14] = {7, 3, 2, 6, 4, 5, 1, 15, 11, 10, 14, 12, 13, 9};
// Squares clear of the palace diagonals and the river band, so that what lies a quarter
// cell right of and below their points is the board picture unless something covers it.
constexpr Square kPieceSquares[14] = {9, 10, 11, 15, 16, 17, 27, 28, 29, 30, 31, 32, 33, 34};
constexpr Square kCodesThatDrawNothingSquares[4] = {35, 72, 73, 74};
constexpr std::uint8_t kCodesThatDrawNothing[4] = {8, 0, EMPTY, 200};
// Frames on b3 (thin) and h1 (thick); arrows b1-b3 (red) and h3-h1 (black); dots on c2, g2.
constexpr Square kOrigin = 28;
constexpr Square kDestination = 16;
const BoardArrows kArrows = {std::pair{10, 28}, std::pair{34, 16}};
const std::set<Square> kDots = {20, 24, SQ_NONE};

struct Rendered {
  QImage image;
  qreal dpr;
  // The device pixel at the top-left of the logical pixel.
  QRgb At(int x, int y) const { return image.pixel(qFloor(x * dpr), qFloor(y * dpr)); }
  QRgb At(QPoint p) const { return At(p.x(), p.y()); }
};

Rendered Render(const CBoardPainter& painter, qreal dpr, int orientation, Square destination, Square origin) {
  const QRect r = painter.Geometry().ImageRect();
  QImage image(QSize(r.width() + 2, r.height() + 2) * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(kOutside);
  QPainter dc(&image);
  painter.Draw(dc, BoardOrientation(orientation), destination, origin);
  return {image, dpr};
}

// A copy of the render with more drawn over it.
Rendered Over(const Rendered& base, const std::function<void(QPainter&)>& more) {
  Rendered r = base;
  QPainter dc(&r.image);
  more(dc);
  return r;
}

bool HasColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (std::find(line, line + image.width(), colour) != line + image.width()) return true;
  }
  return false;
}

// Square values that draw no frame, one pair for each view.
constexpr std::pair<Square, Square> kNoFrames[] = {{SQ_NONE, SQ_NONE}, {-1, SQ_NONE}, {SQ_NONE, 200}, {200, -1}};

// Each test draws the board of one piece size in every orientation, on screens of normal
// and double density, with the pictures of the fixture.
class BoardRender : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    WritePainterPictures(dir_);
    board_.fill(EMPTY);
    for (int i = 0; i < 14; ++i) board_[kPieceSquares[i]] = kCodesInStripOrder[i];
    for (int i = 0; i < 4; ++i) board_[kCodesThatDrawNothingSquares[i]] = kCodesThatDrawNothing[i];
    // Made after the pictures exist: the painter reads the river and the dot when it is made.
    painter_.emplace();
    painter_->SetPieceSize(GetParam());
    ASSERT_EQ(painter_->LoadPieces("test.bmp"), 0);
    ASSERT_EQ(painter_->LoadBackground("plain.png"), 0);
    painter_->SetBoard(board_.data());
    g_ = painter_->Geometry();
  }

  QPoint Point(Square s) const { return painter_->SquareToPoint(s, BoardOrientation(orientation_)); }
  QPoint Box(Square s) const { return Point(s) - QPoint(g_.cell - g_.cell / 2, g_.cell - g_.cell / 2); }

  void CheckPieces(const Rendered& r) const;
  void CheckGrid(const Rendered& r) const;
  void CheckPictureAndGridFrames(const Rendered& r) const;
  void CheckRiver(const Rendered& r) const;
  void CheckSquareFrames(const Rendered& r) const;
  void CheckArrowsAndDots(const Rendered& r) const;

  TempProgramDir dir_;
  std::array<std::uint8_t, SQUARE_NB> board_{};
  std::optional<CBoardPainter> painter_;
  BoardGeometry g_{};
  int orientation_ = 0;
};

void BoardRender::CheckPieces(const Rendered& r) const {
  const int q = g_.cell / 4;
  for (int i = 0; i < 14; ++i) {
    const QPoint p = Point(kPieceSquares[i]);
    EXPECT_EQ(r.At(p), StripCellColour(i)) << "code " << kCodesInStripOrder[i];
    EXPECT_EQ(r.At(p + QPoint(q, q)), kBoardColour) << "white of the strip cell " << i;
  }
  for (Square s : kCodesThatDrawNothingSquares) EXPECT_EQ(r.At(Point(s)), kBlack) << s;
}

void BoardRender::CheckGrid(const Rendered& r) const {
  const int c = g_.cell;
  const int h = c / 2;
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 10; ++row) {
      const QPoint p(g_.FirstX() + column * c, g_.FirstY() + row * c);
      if (column < 8) {
        EXPECT_EQ(r.At(p + QPoint(h, 0)), kBlack) << "rank line " << row << " at " << column;
      }
      if (row < 9) {
        const bool river = row == 4 && column > 0 && column < 8;
        EXPECT_EQ(r.At(p + QPoint(0, h)) == kBlack, !river) << "file line " << column << " below " << row;
      }
    }
  }
  for (int top : {0, 7}) {
    EXPECT_EQ(r.At(g_.FirstX() + 3 * c + h, g_.FirstY() + top * c + h), kBlack) << "palace " << top;
    EXPECT_EQ(r.At(g_.FirstX() + 5 * c - h, g_.FirstY() + top * c + h), kBlack) << "palace " << top;
  }

  // A one-pixel line covers exactly the device pixels of one logical pixel.
  const int x = qFloor((g_.FirstX() + h) * r.dpr);
  const int y = qRound(g_.FirstY() * r.dpr);
  const int n = qRound(r.dpr);
  for (int d = 0; d < n; ++d) EXPECT_EQ(r.image.pixel(x, y + d), kBlack) << d;
  EXPECT_EQ(r.image.pixel(x, y - 1), kBoardColour);
  EXPECT_EQ(r.image.pixel(x, y + n), kBoardColour);
}

void BoardRender::CheckPictureAndGridFrames(const Rendered& r) const {
  const int right = g_.imageRight;
  const int bottom = g_.imageBottom;
  const int midX = right / 2;
  const int midY = g_.FirstY() + g_.cell + g_.cell / 2;
  EXPECT_EQ(r.At(right - 1, midY), kDarkFrame);
  EXPECT_EQ(r.At(right, midY), kDarkFrame);
  EXPECT_EQ(r.At(right - 2, midY), kBoardColour);
  EXPECT_EQ(r.At(midX, bottom - 1), kDarkFrame);
  EXPECT_EQ(r.At(0, midY), kLightFrame);
  EXPECT_EQ(r.At(1, midY), kBoardColour);
  EXPECT_EQ(r.At(midX, 0), kLightFrame);

  // Three pixels wide, four outside the outer lines.
  const int midGridX = g_.FirstX() + g_.cell / 2;
  for (int d = 3; d <= 5; ++d) {
    EXPECT_EQ(r.At(g_.FirstX() - d, midY), kBlack) << d;
    EXPECT_EQ(r.At(g_.LastX() + d, midY), kBlack) << d;
    EXPECT_EQ(r.At(midGridX, g_.FirstY() - d), kBlack) << d;
    EXPECT_EQ(r.At(midGridX, g_.LastY() + d), kBlack) << d;
  }
  for (int d : {2, 6}) {
    EXPECT_EQ(r.At(g_.FirstX() - d, midY), kBoardColour) << d;
    EXPECT_EQ(r.At(g_.LastX() + d, midY), kBoardColour) << d;
  }
}

void BoardRender::CheckRiver(const Rendered& r) const {
  const int c = g_.cell;
  const int bandTop = g_.FirstY() - 4 + (17 * c) / 4;
  const QPoint centre(g_.FirstX() - 4 + (17 * c) / 4, bandTop + (g_.FirstY() - 4 + 5 * c - bandTop) / 2);
  EXPECT_EQ(r.At(centre), kRiverColour);
}

// The thin frame of the origin covers its edges; the thick one of the destination also the
// pixels just outside its top and left edges.
void BoardRender::CheckSquareFrames(const Rendered& r) const {
  const int c = g_.cell;
  const int q = c / 4;
  for (const auto& [square, outside] : {std::pair{kOrigin, false}, std::pair{kDestination, true}}) {
    const QPoint box = Box(square);
    const QPoint onEdges[] = {box + QPoint(q, 0), box + QPoint(c, q), box + QPoint(q, c), box + QPoint(0, q)};
    for (QPoint p : onEdges) EXPECT_EQ(r.At(p), kBlue) << square << " at " << p.x() << "," << p.y();
    EXPECT_EQ(r.At(box + QPoint(q, -1)) == kBlue, outside) << square;
    EXPECT_EQ(r.At(box + QPoint(-1, q)) == kBlue, outside) << square;
    EXPECT_NE(r.At(box + QPoint(q, -2)), kBlue) << square;
    EXPECT_NE(r.At(box + QPoint(q, 1)), kBlue) << square;
  }
}

void BoardRender::CheckArrowsAndDots(const Rendered& r) const {
  EXPECT_EQ(r.At(Point(28)), kRed);
  EXPECT_EQ(r.At((Point(10) + Point(28)) / 2), kRed);
  EXPECT_EQ(r.At(Point(16)), kBlack);
  for (Square s : {20, 24}) {
    EXPECT_EQ(r.At(Point(s)), kDotColour) << s;
    EXPECT_EQ(r.At(Point(s) - QPoint(5, 5)), kBoardColour) << "white of the dot " << s;
  }
}

TEST_P(BoardRender, EveryOrientationAndPixelRatio) {
  for (qreal dpr : {1.0, 2.0}) {
    for (orientation_ = 0; orientation_ < 4; ++orientation_) {
      SCOPED_TRACE(::testing::Message() << "orientation " << orientation_ << ", pixel ratio " << dpr);
      const auto [noDestination, noOrigin] = kNoFrames[orientation_];
      const Rendered plain = Render(*painter_, dpr, orientation_, noDestination, noOrigin);
      EXPECT_FALSE(HasColour(plain.image, kBlue)) << "a frame on " << noDestination << " or " << noOrigin;
      CheckPieces(plain);
      CheckGrid(plain);
      CheckPictureAndGridFrames(plain);
      CheckRiver(plain);
      CheckSquareFrames(Render(*painter_, dpr, orientation_, kDestination, kOrigin));
      CheckArrowsAndDots(Over(plain, [&](QPainter& dc) {
        painter_->DrawArrows(dc, kArrows, BoardOrientation(orientation_));
        painter_->DrawDots(dc, kDots, BoardOrientation(orientation_));
      }));
      const BoardArrows noArrows = {std::pair{SQ_NONE, 28}, std::pair{34, SQ_NONE}};
      const Rendered unchanged = Over(plain, [&](QPainter& dc) {
        painter_->DrawArrows(dc, noArrows, BoardOrientation(orientation_));
        painter_->DrawDots(dc, {SQ_NONE, -1}, BoardOrientation(orientation_));
      });
      EXPECT_EQ(unchanged.image, plain.image) << "arrows or dots on no square";
    }
  }
}

// Digits and Chinese numerals drawn in one orientation look exactly like the same texts
// drawn in the orientation that moves them.
TEST_P(BoardRender, FileLabelsFollowTheOrientation) {
  const int topY = g_.marginY;
  const int bottomY = g_.LastY() + (2 * g_.cell) / 3;
  for (qreal dpr : {1.0, 2.0}) {
    SCOPED_TRACE(::testing::Message() << "pixel ratio " << dpr);
    auto block = [&](const Rendered& r, int x, int y, int width) {
      return r.image.copy(QRect(QPoint(x, y) * dpr, QSize(width, 15) * dpr));
    };
    auto fileBlock = [&](const Rendered& r, bool top, int i) {
      return block(r, g_.FirstX() + i * g_.cell - g_.cell / 4, top ? topY : bottomY, 14);
    };

    // Labels 1-9 are the digits, 11-19 the numerals.
    const Rendered upright = Render(*painter_, dpr, 0, SQ_NONE, SQ_NONE);
    std::map<int, QImage> label;
    for (int i = 0; i < 9; ++i) {
      label[i + 1] = fileBlock(upright, true, i);
      label[19 - i] = fileBlock(upright, false, i);
    }
    QImage plain = label[1];
    plain.fill(kBoardColour);
    for (const auto& [id, image] : label) {
      EXPECT_NE(image, plain) << id;
      for (const auto& [other, otherImage] : label) {
        if (other > id) {
          EXPECT_NE(image, otherImage) << id << " " << other;
        }
      }
    }

    const struct {
      int orientation;
      std::function<int(int)> top, bottom;
    } cases[] = {
        {1, [](int i) { return 19 - i; }, [](int i) { return i + 1; }},
        {2, [](int i) { return 9 - i; }, [](int i) { return 11 + i; }},
        {3, [](int i) { return 11 + i; }, [](int i) { return 9 - i; }},
    };
    for (const auto& c : cases) {
      const Rendered r = Render(*painter_, dpr, c.orientation, SQ_NONE, SQ_NONE);
      for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(fileBlock(r, true, i), label[c.top(i)]) << "orientation " << c.orientation << " top " << i;
        EXPECT_EQ(fileBlock(r, false, i), label[c.bottom(i)]) << "orientation " << c.orientation << " bottom " << i;
      }
    }

    // Rank labels 0-9 from the bottom up.
    const int rankX = g_.imageRight - g_.cell / 2;
    const QRect digitPart(QPoint(0, 0), QSize(10, 15) * dpr);
    for (int i = 1; i < 10; ++i) {
      EXPECT_EQ(block(upright, rankX, g_.LastY() - i * g_.cell - 6, 10), label[i].copy(digitPart)) << "rank " << i;
    }
    EXPECT_NE(block(upright, rankX, g_.LastY() - 6, 10), plain.copy(digitPart));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardRender, ::testing::Values(27, 36, 45, 64),
                         [](const ::testing::TestParamInfo<int>& info) { return "p" + std::to_string(info.param); });

TEST(BoardPainterPictures, WithoutStripNeitherPiecesNorRiver) {
  TempProgramDir dir;
  WritePainterPictures(dir);
  std::array<std::uint8_t, SQUARE_NB> board{};
  board.fill(EMPTY);
  for (int i = 0; i < 14; ++i) board[kPieceSquares[i]] = kCodesInStripOrder[i];
  CBoardPainter painter;
  ASSERT_EQ(painter.LoadBackground("plain.png"), 0);
  painter.SetBoard(board.data());
  const Rendered r = Render(painter, 1, 0, SQ_NONE, SQ_NONE);
  const BoardGeometry g = painter.Geometry();
  for (Square s : kPieceSquares) EXPECT_EQ(r.At(painter.SquareToPoint(s, BoardOrientation::RedBottom)), kBlack) << s;
  const QPoint riverCentre(g.FirstX() - 4 + (17 * g.cell) / 4, g.FirstY() + 4 * g.cell + g.cell / 2);
  EXPECT_EQ(r.At(riverCentre), kBoardColour);
}

// The boards of one program folder share the river and the dot its first painter read: a
// later board does not read the files again.
TEST(BoardPainterPictures, TheRiverIsReadOnceForEveryBoard) {
  TempProgramDir dir;
  WritePainterPictures(dir);
  const CBoardPainter first;
  std::filesystem::remove(dir.Path() / "img/misc/river.bmp");
  CBoardPainter later;
  ASSERT_EQ(later.LoadPieces("test.bmp"), 0);
  ASSERT_EQ(later.LoadBackground("plain.png"), 0);
  const BoardGeometry g = later.Geometry();
  const int bandTop = g.FirstY() - 4 + (17 * g.cell) / 4;
  const QPoint centre(g.FirstX() - 4 + (17 * g.cell) / 4, bandTop + (g.FirstY() - 4 + 5 * g.cell - bandTop) / 2);
  EXPECT_EQ(Render(later, 1, 0, SQ_NONE, SQ_NONE).At(centre), kRiverColour);
}

// The board picture is stretched without smoothing: a picture of red and green pixels
// stays red and green, with no blend of the two at any size or pixel ratio.
TEST(BoardPainterPictures, TheBoardPictureKeepsHardPixelEdges) {
  TempProgramDir dir;
  WritePainterPictures(dir);
  QImage checker(9, 10, QImage::Format_RGB32);
  for (int y = 0; y < checker.height(); ++y)
    for (int x = 0; x < checker.width(); ++x) checker.setPixel(x, y, (x + y) % 2 ? 0xFFFF0000u : 0xFF00FF00u);
  ASSERT_TRUE(checker.save(QString::fromStdString((dir.Path() / "img/board/checker.png").string())));
  for (int pieceSize : {27, 64}) {
    CBoardPainter painter;
    painter.SetPieceSize(pieceSize);
    ASSERT_EQ(painter.LoadBackground("checker.png"), 0);
    for (qreal dpr : {1.0, 2.0}) {
      // Lines, frames and labels are black or grey, alone or over one of the two colours.
      const QImage image = Render(painter, dpr, 0, SQ_NONE, SQ_NONE).image;
      int blends = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QRgb pixel = image.pixel(x, y);
          blends += qRed(pixel) > 0 && qGreen(pixel) > 0 && qBlue(pixel) == 0;
        }
      EXPECT_EQ(blends, 0) << "piece size " << pieceSize << ", pixel ratio " << dpr;
    }
  }
}

TEST(BoardPainterPictures, MissingOrBrokenBackgroundKeepsTheEarlierPicture) {
  TempProgramDir dir;
  WritePainterPictures(dir);
  CBoardPainter painter;
  ASSERT_EQ(painter.LoadBackground("plain.png"), 0);
  EXPECT_EQ(painter.LoadBackground("missing.png"), -10);
  EXPECT_EQ(painter.LoadBackground("broken.png"), -10);
  EXPECT_EQ(Render(painter, 1, 0, SQ_NONE, SQ_NONE).At(2, 2), kBoardColour);
}

}  // namespace
