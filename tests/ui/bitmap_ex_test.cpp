/*
 * Checks CBitmapEx::LoadBmpFile against BMP files that BmpFile builds from a BmpFixture, with
 * small helpers that each change a few fields. The load test accepts only uncompressed or
 * bit-field data with a 40-byte info header and a positive size. The pixel offset must match the
 * header, masks and palette, and the pixel bytes must include full row padding. Other tests check
 * that rows come out in picture order whether the file is stored bottom-up or top-down, and that a
 * failed load leaves the earlier picture, width and file name untouched until Destroy.
 */
#include "bitmap_ex.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "bmp_writer.h"
#include "byte_writer.h"
#include "temp_program_dir.h"

namespace {

BmpFixture Fixture(std::uint16_t bits, std::uint32_t compression = 0) {
  BmpFixture f;
  f.bitCount = bits;
  f.compression = compression;
  return f;
}

BmpFixture WithOffset(BmpFixture f, std::uint32_t offset) {
  f.pixelOffset = offset;
  return f;
}

BmpFixture WithUsedColours(BmpFixture f, std::uint32_t count) {
  f.usedColours = count;
  return f;
}

// The default fixture with only the info header size changed.
BmpFixture WithInfoSize(std::uint32_t size) {
  BmpFixture f;
  f.infoSize = size;
  return f;
}

// cut is the number of pixel bytes left off the end of the file.
BmpFixture WithSize(std::int32_t width, std::int32_t height, std::uint32_t cut = 0) {
  BmpFixture f;
  f.width = width;
  f.height = height;
  f.cutPixelBytes = cut;
  return f;
}

// Writes a 32-bit value at a given byte offset, to set header fields out of range after the file
// is built.
std::string Patched(std::string bytes, std::size_t offset, std::uint32_t value) {
  StoreUInt32(bytes, offset, value);
  return bytes;
}

TEST(BitmapEx, LoadChecksHeadersAndPixelLength) {
  const std::string good24 = BmpFile(BmpFixture());
  // The accepted offsets follow the header: 54 alone, 54 plus 12 for bit-field masks gives 66, and
  // 54 plus 256 four-byte colours gives 1078. With 16 used colours the palette ends at 54 + 64 =
  // 118, so 1078 is refused.
  const struct {
    const char* name;
    std::string bytes;
    bool loads;
  } cases[] = {{"Rgb24At54", good24, true},
               {"Rgb24At58", BmpFile(WithOffset(BmpFixture(), 58)), false},
               {"TopDown24", BmpFile(WithSize(3, -2)), true},
               {"Rgb32At54", BmpFile(Fixture(32)), true},
               {"BitFields32At66", BmpFile(Fixture(32, 3)), true},
               {"BitFields32At54", BmpFile(WithOffset(Fixture(32, 3), 54)), false},
               {"BitFields16At66", BmpFile(Fixture(16, 3)), true},
               {"Palette8At1078", BmpFile(Fixture(8)), true},
               {"Palette8At54", BmpFile(WithOffset(Fixture(8), 54)), false},
               {"Palette8With16UsedColours", BmpFile(WithUsedColours(Fixture(8), 16)), true},
               {"Palette8With16UsedColoursAt1078", BmpFile(WithOffset(WithUsedColours(Fixture(8), 16), 1078)), false},
               {"Palette1At62", BmpFile(Fixture(1)), true},
               {"Palette4At118", BmpFile(Fixture(4)), true},
               {"Rle8", BmpFile(Fixture(8, 1)), false},
               {"Rle4", BmpFile(Fixture(4, 2)), false},
               {"Jpeg", BmpFile(Fixture(24, 4)), false},
               {"TooShort", good24.substr(0, 53), false},
               {"HeadersOnly", good24.substr(0, 54), false},
               {"WrongMagic", "BN" + good24.substr(2), false},
               {"InfoHeader108", BmpFile(WithInfoSize(108)), false},
               {"InfoHeader12", BmpFile(WithInfoSize(12)), false},
               // 3 pixels of 24 bits take 9 bytes, padded to 12 per row.
               {"PixelsOneByteShort", BmpFile(WithSize(3, 2, 1)), false},
               {"PixelsWithoutRowPadding", BmpFile(WithSize(3, 2, 6)), false},
               {"ZeroWidth", BmpFile(WithSize(0, 2)), false},
               {"ZeroHeight", BmpFile(WithSize(4, 0)), false},
               {"NegativeWidth", Patched(good24, 18, 0xFFFFFFFCu), false},
               {"HugeSize", Patched(Patched(good24, 18, 0x7FFFFFFF), 22, 0x80000000u), false},
               {"HugeUsedColours", Patched(BmpFile(Fixture(8)), 46, 0xFFFFFFFFu), false},
               {"UnknownBitCount", Patched(good24, 28, 7), false},
               {"Empty", std::string(), false}};
  // A fresh CBitmapEx for each case, so an earlier success cannot make IsLoaded true; case.bmp is
  // overwritten each time.
  TempProgramDir dir;
  for (const auto& c : cases) {
    CBitmapEx bitmap;
    EXPECT_EQ(bitmap.LoadBmpFile(dir.Write("case.bmp", c.bytes)), c.loads) << c.name;
    EXPECT_EQ(bitmap.IsLoaded(), c.loads) << c.name;
  }
}

TEST(BitmapEx, HoldsThePixelsInPictureOrder) {
  TempProgramDir dir;
  // A positive height stores rows bottom-up and a negative one top-down; both must give the same
  // picture.
  for (std::int32_t height : {2, -2}) {
    BmpFixture f = WithSize(3, height);
    // The colour comes from the position and differs for each of the 6 pixels: (1, 1) gives
    // 0x102030 * 2 + 0x400000 = 0x604060.
    f.colour = [](int x, int y) { return static_cast<std::uint32_t>(0x102030 * (1 + x) + 0x400000 * y); };
    CBitmapEx bitmap;
    ASSERT_TRUE(bitmap.LoadBmpFile(dir.Write("p.bmp", BmpFile(f))));
    EXPECT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Image().size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(bitmap.Image().pixel(x, y) & 0xFFFFFF, f.colour(x, y)) << x << "," << y << " height " << height;
  }
}

TEST(BitmapEx, FailedLoadKeepsTheEarlierPicture) {
  TempProgramDir dir;
  CBitmapEx bitmap;
  const auto good = dir.Write("good.bmp", BmpFile(WithSize(5, 2)));
  ASSERT_TRUE(bitmap.LoadBmpFile(good));
  const QImage before = bitmap.Image();
  // Three failing sources: pixel data one byte short, a file that does not exist, and the folder
  // itself.
  for (const auto& bad : {dir.Write("short.bmp", BmpFile(WithSize(7, 2, 1))), dir.Path() / "missing.bmp", dir.Path()}) {
    EXPECT_FALSE(bitmap.LoadBmpFile(bad)) << bad;
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.FileName(), good);
    EXPECT_EQ(bitmap.Image(), before);
  }
  // Destroy is what clears the picture, the width and the file name.
  bitmap.Destroy();
  EXPECT_FALSE(bitmap.IsLoaded());
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_TRUE(bitmap.FileName().empty());
}

}  // namespace
