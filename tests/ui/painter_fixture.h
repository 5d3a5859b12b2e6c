// A program folder with the pictures the board painter reads: a piece strip of 28 cells of
// 30 pixels (white with a coloured square in the middle of each cell), a plain board
// picture, the legal-move dot and the river band.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

#include "bmp_writer.h"
#include "temp_program_dir.h"

inline constexpr int kFixtureStripCell = 30;
inline constexpr QRgb kBoardColour = 0xFFC8A05Au;
inline constexpr QRgb kDotColour = 0xFF20A040u;
inline constexpr QRgb kRiverColour = 0xFF800000u;

// A different colour for every cell of the strip.
inline QRgb StripCellColour(int cell) { return qRgb(40 + cell * 7, 200 - cell * 6, (cell * 53) % 256 / 2); }

inline std::string StripBmp(int cell) {
  BmpFixture f;
  f.width = 28 * cell;
  f.height = cell;
  f.colour = [cell](int x, int y) -> std::uint32_t {
    const int inCellX = x % cell;
    const bool middle = inCellX >= cell / 3 && inCellX < cell - cell / 3 && y >= cell / 3 && y < cell - cell / 3;
    return middle ? StripCellColour(x / cell) & 0xFFFFFF : 0xFFFFFF;
  };
  return BmpFile(f);
}

inline void WritePainterPictures(const TempProgramDir& dir) {
  dir.Write("img/piece/test.bmp", StripBmp(kFixtureStripCell));

  dir.Write("img/board/broken.png", "not a picture");
  QImage board(50, 60, QImage::Format_RGB32);
  board.fill(kBoardColour);
  board.save(QString::fromStdString((dir.Path() / "img/board/plain.png").string()));

  BmpFixture dot;
  dot.width = dot.height = 12;
  dot.colour = [](int x, int y) -> std::uint32_t {
    return x >= 3 && x < 9 && y >= 3 && y < 9 ? kDotColour & 0xFFFFFF : 0xFFFFFF;
  };
  dir.Write("img/misc/dot.bmp", BmpFile(dot));

  BmpFixture river;
  river.width = 215;
  river.height = 31;
  river.colour = [](int x, int y) -> std::uint32_t {
    return x >= 97 && x < 118 && y >= 10 && y < 21 ? kRiverColour & 0xFFFFFF : 0xFFFF00;
  };
  dir.Write("img/misc/river.bmp", BmpFile(river));
}
