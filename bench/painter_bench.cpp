// One frame of the board view at the largest size: the board picture, grid and labels, the
// start position's pieces, both last-move frames, both engine arrows and ten legal-move
// dots, painted into an image as the view paints into its back buffer. Pictures of the
// sizes the program ships: a strip of 28 cells of 128 pixels and a 1314 by 1460 board.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <set>

#include "bmp_writer.h"
#include "board_painter.h"
#include "board_text.h"
#include "position.h"
#include "tables.h"
#include "temp_program_dir.h"

namespace {

void WritePictures(const TempProgramDir& dir) {
  BmpFixture strip;
  strip.width = 28 * 128;
  strip.height = 128;
  strip.colour = [](int x, int y) -> std::uint32_t {
    const int dx = x % 128 - 64;
    const int dy = y - 64;
    return dx * dx + dy * dy < 56 * 56 ? 0xA02010u + static_cast<std::uint32_t>(x / 128) : 0xFFFFFFu;
  };
  dir.Write("img/piece/default.bmp", BmpFile(strip));

  BmpFixture dot;
  dot.width = dot.height = 12;
  dir.Write("img/misc/dot.bmp", BmpFile(dot));
  BmpFixture river;
  river.width = 215;
  river.height = 31;
  dir.Write("img/misc/river.bmp", BmpFile(river));

  std::filesystem::create_directories(dir.Path() / "img/board");
  QImage board(1314, 1460, QImage::Format_RGB32);
  board.fill(QColor(214, 170, 110));
  board.save(QString::fromStdString((dir.Path() / "img/board/default.png").string()));
}

void BM_PaintBoardFrame(benchmark::State& state) {
  const qreal dpr = static_cast<qreal>(state.range(0));
  TempProgramDir dir;
  WritePictures(dir);
  CPosition position;
  position.SetFen(kStartFen);

  CBoardPainter painter;
  painter.SetPieceSize(64);
  if (painter.LoadPieces("default.bmp") != 0 || painter.LoadBackground("default.png") != 0) {
    state.SkipWithError("pictures not loaded");
    return;
  }
  painter.SetBoard(position.Board());
  const BoardArrows arrows = {std::pair{MakeSquare(7, 2), MakeSquare(4, 2)},
                              std::pair{MakeSquare(1, 9), MakeSquare(2, 7)}};
  const std::set<Square> dots = {18, 19, 20, 21, 22, 23, 24, 25, 26, 36};

  QImage image(painter.Geometry().ImageRect().size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  for (auto _ : state) {
    QPainter dc(&image);
    painter.Draw(dc, BoardOrientation::RedBottom, MakeSquare(4, 2), MakeSquare(7, 2));
    painter.DrawArrows(dc, arrows, BoardOrientation::RedBottom);
    painter.DrawDots(dc, dots, BoardOrientation::RedBottom);
  }
}
BENCHMARK(BM_PaintBoardFrame)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InitBitTables();
  InitMoveTables();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
