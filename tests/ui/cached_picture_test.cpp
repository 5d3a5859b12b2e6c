#include "cached_picture.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kGrey = 0xFF808080u;

// Two rows of red, green, white, black: white is left out.
CCachedPicture Strip() {
  QImage image(4, 2, QImage::Format_RGB32);
  const QRgb colours[] = {kRed, kGreen, 0xFFFFFFFFu, kBlack};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, colours[x]);
  return CCachedPicture(image, qRgb(255, 255, 255));
}

QImage Canvas(QSize logical, qreal dpr) {
  QImage canvas(logical * dpr, QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(dpr);
  canvas.fill(kGrey);
  return canvas;
}

// Drawn at the device's own resolution, each source pixel lands on one device pixel, on a
// plain screen and on a double-density one alike.
TEST(CachedPicture, DrawsAtDeviceResolutionLeavingOutTheTransparentColour) {
  const CCachedPicture strip = Strip();
  const struct {
    qreal dpr;
    QRect destination;
  } cases[] = {{1, QRect(2, 0, 4, 2)}, {2, QRect(1, 0, 2, 1)}};
  for (const auto& c : cases) {
    QImage canvas = Canvas(QSize(8, 2) / c.dpr, c.dpr);
    {
      QPainter dc(&canvas);
      DrawTransparentBitmap(dc, strip, c.destination, strip.Rect());
    }
    const QRgb expected[] = {kGrey, kGrey, kRed, kGreen, kGrey, kBlack, kGrey, kGrey};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.pixel(x, y), expected[x]) << x << "," << y << " ratio " << c.dpr;
  }
}

TEST(CachedPicture, DrawsPartsOfThePictureScaled) {
  const CCachedPicture strip = Strip();
  QImage canvas = Canvas(QSize(6, 3), 1);
  {
    QPainter dc(&canvas);
    DrawTransparentBitmap(dc, strip, QRect(0, 0, 3, 3), QRect(1, 0, 1, 1));
    DrawBitmapAt(dc, 3, 0, 3, 3, strip, 1, 1);
  }
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(canvas.pixel(x, y), x < 3 ? kGreen : kRed) << x << "," << y;
}

// The whole picture stretched keeping its pixels' edges, as the board picture is: each pixel
// twice as wide and high.
TEST(CachedPicture, DrawsTheWholePictureScaled) {
  const CCachedPicture board(Strip().Image(), std::nullopt, Qt::FastTransformation);
  QImage canvas = Canvas(QSize(8, 4), 1);
  {
    QPainter dc(&canvas);
    DrawTransparentBitmap(dc, board, QRect(0, 0, 8, 4), board.Rect());
  }
  const QRgb expected[] = {kRed, kGreen, kGrey, kBlack};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.pixel(x, y), expected[x / 2]) << x << "," << y;
}

TEST(CachedPicture, NothingOutsideTheClip) {
  const CCachedPicture strip = Strip();
  QImage canvas = Canvas(QSize(8, 8), 1);
  const QImage before = canvas;
  {
    QPainter dc(&canvas);
    dc.setClipRect(QRect(0, 4, 8, 4));
    DrawTransparentBitmap(dc, strip, QRect(0, 0, 8, 2), strip.Rect());
  }
  EXPECT_EQ(canvas, before);
}

TEST(CachedPicture, CopiedRectanglesAreTransparentOutsideThePicture) {
  const QImage copy = CopyBitmapRect(Strip().Image(), QRect(-1, 1, 4, 2));
  ASSERT_EQ(copy.size(), QSize(4, 2));
  const QRgb row[] = {0, kRed, kGreen, 0};  // outside, then the picture with its white left out
  for (int x = 0; x < 4; ++x) EXPECT_EQ(copy.pixel(x, 0), row[x]) << x;
  for (int x = 0; x < 4; ++x) EXPECT_EQ(copy.pixel(x, 1), 0u) << x;
}

}  // namespace
