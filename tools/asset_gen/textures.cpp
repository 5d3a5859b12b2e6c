// The board pictures (wood, without lines: the painter draws the grid) and the tiles of the
// view background.
#include <QColor>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

#include "asset_writer.h"
#include "assets.h"
#include "noise.h"

namespace {

constexpr int kBoardWidth = 1314, kBoardHeight = 1460;
constexpr int kTile = 256;

struct WoodGrain {
  QColor light, dark;
  float ringWidth;  // pixels between growth rings, at half size
  float figure;     // strength of the cross-grain shimmer of figured maple
  std::uint32_t seed;
};

float Fract(float v) { return v - std::floor(v); }

// 256 colours from `from` to `to`, looked up per pixel.
class Ramp {
 public:
  Ramp(const QColor& from, const QColor& to) {
    for (int i = 0; i < 256; ++i) {
      auto mix = [i](int a, int b) { return a + (b - a) * i / 255; };
      colours_[i] = qRgb(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
    }
  }
  QRgb operator()(float t) const { return colours_[std::clamp(int(t * 255.0f + 0.5f), 0, 255)]; }

 private:
  std::array<QRgb, 256> colours_;
};

// Grain runs from top to bottom; the rings wander with the low-frequency noise, and each
// ring's dark late-wood line is stronger or fainter.
QImage Wood(const WoodGrain& grain) {
  // Drawn at half size and scaled up: the painter shows it at most this large.
  const int w = kBoardWidth / 2, h = kBoardHeight / 2;
  QImage image(w, h, QImage::Format_RGB32);
  const Ramp ramp(grain.light, grain.dark);
  const std::uint32_t s = grain.seed;
  for (int y = 0; y < h; ++y) {
    auto line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const float warp =
          70.0f * FractalNoise(x / 220.0f, y / 500.0f, s, 2) + 5.0f * ValueNoise(x / 25.0f, y / 120.0f, s + 3);
      const float u = (x + warp) / grain.ringWidth + 1.5f * ValueNoise(x / 90.0f, y / 900.0f, s + 1);
      const float ring = Fract(u);
      const float strength = 0.3f + 0.9f * ValueNoise(u * 0.7f, y / 400.0f, s + 5);
      const float late = strength * std::exp(-(ring - 0.8f) * (ring - 0.8f) / 0.006f) + 0.25f * ring;
      const float fibre = ValueNoise(x / 0.8f, y / 30.0f, s + 7) - 0.5f;
      const float blotch = ValueNoise(x / 150.0f, y / 260.0f, s + 9) - 0.5f;
      // Curly figure: light and dark bands across the grain, bending as they go.
      const float bend = 3.0f * ValueNoise(x / 120.0f, y / 200.0f, s + 13);
      const float shimmer = grain.figure * (ValueNoise(x / 400.0f, y / 7.0f + bend, s + 11) - 0.5f);
      line[x] = ramp(0.2f + 0.45f * late + 0.15f * fibre + 0.3f * blotch + shimmer);
    }
  }
  return image.scaled(kBoardWidth, kBoardHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A soft mottled silk; the noise repeats every tile, so the tiles join without a seam.
QImage SilkTile() {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  const Ramp ramp(QColor(216, 224, 208), QColor(184, 198, 180));
  for (int y = 0; y < kTile; ++y) {
    auto line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kTile; ++x) {
      const float cloud = FractalNoise(x / 32.0f, y / 32.0f, 101, 4, kTile / 32);
      const float sheen = ValueNoise(x / 4.0f, y / 32.0f, 103, kTile / 4) - 0.5f;
      line[x] = ramp(1.6f * (cloud - 0.25f) + 0.2f * sheen);
    }
  }
  return image;
}

// Linen: threads four pixels wide crossing over and under, each thread a little uneven.
QImage LinenTile() {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  const Ramp ramp(QColor(230, 219, 196), QColor(178, 160, 128));
  constexpr int kThread = 4;
  for (int y = 0; y < kTile; ++y) {
    auto line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kTile; ++x) {
      const int cx = x / kThread, cy = y / kThread;
      const bool warpOnTop = (cx + cy) % 2 == 0;
      const float across = float((warpOnTop ? x : y) % kThread) + 0.5f;  // position across the upper thread
      const float roundness = std::sin(3.14159f * across / kThread);
      const float thread = Hash01(warpOnTop ? cx : cy, warpOnTop ? 1 : 2, 107);
      const float mottle = FractalNoise(x / 32.0f, y / 32.0f, 109, 3, kTile / 32);
      line[x] = ramp(0.75f - 0.45f * roundness + 0.2f * thread + 0.35f * (mottle - 0.5f));
    }
  }
  return image;
}

}  // namespace

void WriteTextures(const AssetWriter& out) {
  out.Image("img/board/default.png", Wood({QColor(236, 196, 128), QColor(168, 110, 52), 30.0f, 0.0f, 1}));
  out.Image("img/board/maple.png", Wood({QColor(246, 224, 184), QColor(206, 162, 108), 30.0f, 0.35f, 2}));
  out.Image("img/view/default.png", SilkTile());
  out.Image("img/view/cloth.jpg", LinenTile());
}
