// xq_asset_gen <program folder>: draws every picture and synthesises every sound of the
// program into the folder. Run it with QT_QPA_PLATFORM=offscreen where no display exists.
#include <QGuiApplication>

#include <cstdio>
#include <exception>

#include "asset_writer.h"
#include "assets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);  // the font database needs it
  try {
    const AssetWriter out(QString::fromLocal8Bit(argv[1]));
    WritePieceSets(out);
    WriteTextures(out);
    WriteMarks(out);
    WritePortraits(out);
    WriteToolbarIcons(out);
    WritePageIcons(out);
    WriteSounds(out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xq_asset_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
