/*
 * Runs the asset generator named by XQ_ASSET_GEN as a child process and checks what it writes into
 * a temporary folder. It checks the exact file list, the BMP piece strips and marks in plain
 * 24-bit form, PNG and JPEG pictures of given sizes, and short mono WAV sounds. The generator runs
 * once in SetUpTestSuite, which shares the folder and exit code through static members; each
 * test's SetUp fails at once if that run did not succeed. Raw BMP and WAV fields are read with the
 * Bmp and Wav helpers, and other pictures through QImage.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "raw_files.h"

namespace {

// Colours are in the 0xRRGGBB form that Bmp::Rgb returns.
constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kYellow = 0xffff00;
// Toolbar command ids; ToolbarIconFiles gives four pictures for each.
constexpr int kToolbarCommands[] = {32967, 57601, 32849, 32850, 32885, 32886, 32910, 32851, 32852, 32853, 32854,
                                    32855, 32856, 32890, 32891, 32892, 32893, 32894, 32895, 32989, 32993};

// Each toolbar command's pictures: for a light and for a dark toolbar, usable and disabled.
QStringList ToolbarIconFiles(int id) {
  QStringList files;
  // The ground is the outer loop. For id 32967 this gives cmd_32967.png, cmd_32967_disabled.png,
  // cmd_32967_dark.png and cmd_32967_dark_disabled.png, with the two-argument arg filling %2 and
  // %3.
  for (const char* ground : {"", "_dark"})
    for (const char* state : {"", "_disabled"}) files << QString("img/icons/cmd_%1%2%3.png").arg(id).arg(ground, state);
  return files;
}

// Runs the generator with `arguments`; its exit code, or -1 when it did not finish.
int RunGenerator(const QStringList& arguments) {
  QProcess generator;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the generator paint with Qt on a machine without a display.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  generator.setProcessEnvironment(environment);
  // The generator's error messages appear in the test output, while its standard output stays with
  // QProcess.
  generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  generator.start(XQ_ASSET_GEN, arguments);
  // Waits up to 60 seconds. A timeout or a crash both give -1, so neither can pass for 0 or for
  // the codes 1 and 2 that the failure test expects.
  if (!generator.waitForFinished(60000) || generator.exitStatus() != QProcess::NormalExit) return -1;
  return generator.exitCode();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A missing or unreadable file reads as empty, so byte comparisons fail instead of aborting.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesBelow(const QString& root) {
  QStringList files;
  // Paths are made relative to root and sorted, so the list compares directly with ExpectedFiles.
  for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    files << QDir(root).relativeFilePath(it.next());
  files.sort();
  return files;
}

QStringList ExpectedFiles() {
  QStringList files = {"img/piece/default.bmp",
                       "img/piece/wood.bmp",
                       "img/board/default.png",
                       "img/board/maple.png",
                       "img/view/default.png",
                       "img/view/cloth.jpg",
                       "img/misc/dot.bmp",
                       "img/misc/river.bmp",
                       "img/misc/wking.png",
                       "img/misc/bking.png",
                       "img/timer/wdd.png",
                       "img/timer/bdd.png",
                       "img/logo/logo.png",
                       "img/icons/app.png",
                       "img/icons/pane_detail.png",
                       "img/icons/pane_moves.png",
                       "snd/mov.wav",
                       "snd/cap.wav",
                       "snd/check.wav"};
  // Ten clock digits for each side, plus ten portraits.
  for (int i = 0; i < 10; ++i)
    files << QString("img/timer/r%1.png").arg(i) << QString("img/timer/b%1.png").arg(i)
          << QString("img/arena/enemy%1.jpg").arg(i);
  for (int id : kToolbarCommands) files << ToolbarIconFiles(id);
  for (int page = 0; page < 5; ++page) files << QString("img/icons/page_%1.png").arg(page);
  // Sorted the same way as FilesBelow, so that order plays no part in the comparison.
  files.sort();
  return files;
}

class AssetGen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The unique_ptr lets TearDownTestSuite delete the temporary folder and everything the
    // generator wrote into it.
    folder_ = std::make_unique<QTemporaryDir>();
    exitCode_ = RunGenerator({folder_->path()});
  }
  static void TearDownTestSuite() { folder_.reset(); }
  // ASSERT here fails each test and skips its body when the shared run failed, instead of reading
  // files that may not exist.
  void SetUp() override { ASSERT_EQ(exitCode_, 0); }

  static QString Path(const QString& relative) { return folder_->filePath(relative); }
  static QByteArray Read(const QString& relative) { return ReadFile(Path(relative)); }

  static std::unique_ptr<QTemporaryDir> folder_;
  static int exitCode_;
};

std::unique_ptr<QTemporaryDir> AssetGen::folder_;
// Stays -1 until the generator has run.
int AssetGen::exitCode_ = -1;

// The fields the program's strict loader expects: pixels right after the 54-byte header, a 40-byte
// info header, 24 bits, no compression, and a file size that matches rows padded to four bytes.
void ExpectPlainBmp(const Bmp& bmp, const QString& name) {
  ASSERT_TRUE(bmp.HasHeaders()) << name.toStdString();
  EXPECT_EQ(bmp.PixelOffset(), 54u) << name.toStdString();
  EXPECT_EQ(bmp.InfoSize(), 40u) << name.toStdString();
  EXPECT_EQ(bmp.Bits(), 24) << name.toStdString();
  EXPECT_EQ(bmp.Compression(), 0u) << name.toStdString();
  EXPECT_TRUE(bmp.SizeMatches()) << name.toStdString();
}

TEST_F(AssetGen, WritesExactlyTheProgramFiles) { EXPECT_EQ(FilesBelow(folder_->path()), ExpectedFiles()); }

TEST_F(AssetGen, PieceStripsAreFourteenPiecesOnWhite) {
  for (const char* name : {"img/piece/default.bmp", "img/piece/wood.bmp"}) {
    SCOPED_TRACE(name);
    const Bmp strip(Read(name));
    ExpectPlainBmp(strip, name);
    // The strip is one cell high and 28 cells wide.
    const int cell = strip.Height();
    ASSERT_EQ(cell, 128);
    ASSERT_EQ(strip.Width(), 28 * cell);
    for (int i = 0; i < 28; ++i) {
      SCOPED_TRACE(i);
      // Only the first 14 cells hold pieces; the rest must be all white.
      const int left = i * cell, mid = cell / 2;
      int whiteInside = 0, notWhite = 0;
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          const bool white = strip.Rgb(left + x, y) == kWhite;
          notWhite += !white;
          // The piece's face: white there would show the board through it.
          const int dx = x - mid, dy = y - mid;
          // A circle of radius 2/5 of the cell around its centre. For a 128-pixel cell the radius
          // is 256/5 = 51 in integer division, so every pixel closer than 51 to (64, 64) must not
          // be white.
          whiteInside += white && dx * dx + dy * dy < (cell * 2 / 5) * (cell * 2 / 5);
        }
      if (i >= 14) {
        EXPECT_EQ(notWhite, 0);
        continue;
      }
      EXPECT_EQ(whiteInside, 0);
      // The corners stay white, so the transparent white surrounds each piece.
      for (auto [x, y] : {std::pair{0, 0}, {cell - 1, 0}, {0, cell - 1}, {cell - 1, cell - 1}})
        EXPECT_EQ(strip.Rgb(left + x, y), kWhite) << x << "," << y;
    }
  }
  // The two piece sets must differ in their bytes.
  EXPECT_NE(Read("img/piece/default.bmp"), Read("img/piece/wood.bmp"));
}

TEST_F(AssetGen, MarksKeepTheirTransparentColour) {
  struct Case {
    const char* name;
    int width, height;
    std::uint32_t key;
  } cases[] = {{"img/misc/dot.bmp", 12, 12, kWhite}, {"img/misc/river.bmp", 688, 99, kYellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bmp bmp(Read(c.name));
    ExpectPlainBmp(bmp, c.name);
    ASSERT_EQ(bmp.Width(), c.width);
    ASSERT_EQ(bmp.Height(), c.height);
    for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
      EXPECT_EQ(bmp.Rgb(x, y), c.key) << x << "," << y;
    int drawn = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) drawn += bmp.Rgb(x, y) != c.key;
    // More than a twentieth of the pixels must differ from the key: over 7 of the dot's 144, and
    // over 3405 of the river's 68112.
    EXPECT_GT(drawn, c.width * c.height / 20);
  }
  // The dot is drawn on the square's point, 5 pixels in from its top-left corner.
  EXPECT_NE(Bmp(Read("img/misc/dot.bmp")).Rgb(5, 5), kWhite);
}

TEST_F(AssetGen, PicturesHaveTheirSizes) {
  struct Case {
    QString name;
    int width, height;
    bool transparentCorners;
  };
  std::vector<Case> cases = {{"img/board/default.png", 1314, 1460, false}, {"img/board/maple.png", 1314, 1460, false},
                             {"img/view/default.png", 256, 256, false},    {"img/view/cloth.jpg", 256, 256, false},
                             {"img/misc/wking.png", 32, 32, true},         {"img/misc/bking.png", 32, 32, true},
                             {"img/timer/wdd.png", 10, 30, true},          {"img/timer/bdd.png", 10, 30, true},
                             {"img/logo/logo.png", 240, 90, true},         {"img/icons/app.png", 256, 256, true},
                             {"img/icons/pane_detail.png", 32, 32, true},  {"img/icons/pane_moves.png", 32, 32, true}};
  for (int i = 0; i < 10; ++i) {
    cases.push_back({QString("img/timer/r%1.png").arg(i), 20, 30, true});
    cases.push_back({QString("img/timer/b%1.png").arg(i), 20, 30, true});
    cases.push_back({QString("img/arena/enemy%1.jpg").arg(i), 128, 128, false});
  }
  for (int id : kToolbarCommands)
    for (const QString& name : ToolbarIconFiles(id)) cases.push_back({name, 32, 32, true});
  for (int page = 0; page < 5; ++page) cases.push_back({QString("img/icons/page_%1.png").arg(page), 48, 48, true});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const QImage image(Path(c.name));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    // Only the pictures flagged for it need transparent corners; the others fill their whole
    // rectangle.
    if (!c.transparentCorners) continue;
    // Without an alpha channel every pixel would read as opaque, so this has to hold before the
    // corner checks.
    ASSERT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(c.width - 1, c.height - 1)), 0);
    // Something is drawn: a disabled command's picture is half transparent at most.
    int drawn = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) drawn += qAlpha(image.pixel(x, y)) >= 127;
    EXPECT_GT(drawn, 0);
  }
}

TEST_F(AssetGen, EachDigitPortraitAndCommandHasItsOwnPicture) {
  // Three groups are filled here, and a fourth is added below for the light, usable toolbar
  // pictures. Within each group every pair must differ, which is 45 pairs for a group of ten.
  std::vector<QStringList> groups(3);
  for (int i = 0; i < 10; ++i) {
    groups[0] << QString("img/timer/r%1.png").arg(i);
    groups[1] << QString("img/timer/b%1.png").arg(i);
    groups[2] << QString("img/arena/enemy%1.jpg").arg(i);
  }
  groups.emplace_back();
  for (int id : kToolbarCommands) groups.back() << QString("img/icons/cmd_%1.png").arg(id);
  for (const QStringList& group : groups)
    for (int a = 0; a < group.size(); ++a)
      for (int b = a + 1; b < group.size(); ++b)
        EXPECT_NE(Read(group[a]), Read(group[b])) << group[a].toStdString() << " " << group[b].toStdString();
}

// Ink of a picture: its opacity summed over its pixels.
double Ink(const QImage& image) {
  double ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += qAlpha(image.pixel(x, y)) / 255.0;
  return ink;
}

// A "1" lights only two segments: drawn as thin as those of the other digits, it looks
// faint on the clock. It carries about the ink of a "7", less than a "4".
TEST_F(AssetGen, TheClockDigitOneIsAsStrongAsTheOthers) {
  for (const char* side : {"r", "b"}) {
    SCOPED_TRACE(side);
    auto ink = [&](int digit) { return Ink(QImage(Path(QString("img/timer/%1%2.png").arg(side).arg(digit)))); };
    EXPECT_GE(ink(1), 0.9 * ink(7));
    EXPECT_LT(ink(1), ink(4));
  }
}

TEST_F(AssetGen, SoundsAreShortMonoPcmThatFadeOut) {
  for (const char* name : {"snd/mov.wav", "snd/cap.wav", "snd/check.wav"}) {
    SCOPED_TRACE(name);
    const Wav wav(Read(name));
    ASSERT_TRUE(wav.HasHeaders());
    EXPECT_EQ(wav.Format(), 1);
    EXPECT_EQ(wav.Channels(), 1);
    EXPECT_EQ(wav.Rate(), 44100);
    EXPECT_EQ(wav.Bits(), 16);
    EXPECT_EQ(wav.BlockAlign(), 2);
    EXPECT_EQ(wav.ByteRate(), 88200);
    // The data chunk must run from right after the 44-byte header to the end of the file.
    ASSERT_EQ(qsizetype(wav.DataSize()), wav.bytes.size() - 44);
    // The length in milliseconds, from the sample count at 44100 Hz: 8820 samples give 200 ms.
    const int ms = wav.Samples() * 1000 / 44100;
    EXPECT_GE(ms, 100);
    EXPECT_LE(ms, 300);
    int peak = 0, clipped = 0;
    for (int i = 0; i < wav.Samples(); ++i) {
      peak = std::max(peak, std::abs(wav.Sample(i)));
      // A sample at the 16-bit limit counts as clipped, and this includes -32768, whose absolute
      // value is 32768.
      clipped += std::abs(wav.Sample(i)) >= 32767;
    }
    EXPECT_GT(peak, 32767 / 4);  // clearly audible
    EXPECT_EQ(clipped, 0);
    // The last 2 ms are near silence: the sound ends without a click.
    int loudAtEnd = 0;
    // 88 samples are the 2 ms at 44100 Hz, rounded down from 88.2, and each must stay below 400 in
    // magnitude.
    for (int i = wav.Samples() - 88; i < wav.Samples(); ++i) loudAtEnd += std::abs(wav.Sample(i)) >= 400;
    EXPECT_EQ(loudAtEnd, 0);
  }
}

TEST_F(AssetGen, SecondRunWritesTheSameBytes) {
  QTemporaryDir again;
  // A fresh folder compared byte for byte with the suite's first run, so the output must not
  // depend on time or chance.
  ASSERT_EQ(RunGenerator({again.path()}), 0);
  ASSERT_EQ(FilesBelow(again.path()), ExpectedFiles());
  for (const QString& name : ExpectedFiles())
    EXPECT_TRUE(ReadFile(again.filePath(name)) == Read(name)) << name.toStdString();
}

// The test requires exit code 2 when no folder argument is given, and 1 when the folder cannot be
// created.
TEST(AssetGenFailures, ReportsWhatItCannotDo) {
  QTemporaryDir dir;
  // A plain file, named below as the parent of the output folder so that creating that folder must
  // fail.
  QFile blocker(dir.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // No folder named, and a folder that cannot be made below a plain file.
  EXPECT_EQ(RunGenerator({}), 2);
  EXPECT_EQ(RunGenerator({dir.filePath("file/program")}), 1);
}

}  // namespace
