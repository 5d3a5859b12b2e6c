/*
 * Drawing helpers for the asset generator. It finds a Chinese font once, turns text into centred
 * outlines, makes transparent canvases and flattens drawings onto a key colour for formats without
 * alpha.
 */
#include "drawing.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>
#include <stdexcept>

namespace {

QString FindCjkFamily() {
  const QString preferred = QStringLiteral("WenQuanYi Micro Hei");
  const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  if (families.contains(preferred)) return preferred;
  if (families.isEmpty()) throw std::runtime_error("no Chinese font is installed (Debian: fonts-wqy-microhei)");
  // Without the preferred family, the first family the font database lists is used.
  return families.front();
}

// Lays a premultiplied pixel over an opaque backdrop.
QRgb Over(QRgb pixel, QRgb backdrop) {
  // A premultiplied colour already carries its alpha, so only the backdrop is scaled. A pixel with
  // alpha 128 keeps its channels and adds 127/255 of the backdrop.
  const int rest = 255 - qAlpha(pixel);
  return qRgb(qRed(pixel) + qRed(backdrop) * rest / 255, qGreen(pixel) + qGreen(backdrop) * rest / 255,
              qBlue(pixel) + qBlue(backdrop) * rest / 255);
}

}  // namespace

QString CjkFamily() {
  // If the search throws, the static stays unset and the next call searches again.
  static const QString family = FindCjkFamily();
  return family;
}

QPainterPath CentredText(const QString& text, double pixelSize, QPointF centre) {
  QFont font(CjkFamily());
  // Rounds the size to the nearest pixel, with a minimum of 1.
  font.setPixelSize(std::max(1, int(pixelSize + 0.5)));
  font.setHintingPreference(QFont::PreferNoHinting);
  QPainterPath path;
  path.addText(0, 0, font, text);
  path.translate(centre - path.boundingRect().center());
  return path;
}

QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage KeyOnColour(const QImage& drawing, QRgb key, QRgb backdrop) {
  const QImage source = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(source.size(), QImage::Format_RGB32);
  key |= 0xff000000u;
  for (int y = 0; y < source.height(); ++y) {
    auto in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      if (qAlpha(in[x]) < 128) {
        line[x] = key;
        continue;
      }
      QRgb colour = Over(in[x], backdrop);
      // Flipping the lowest red bit keeps an opaque pixel from matching the key and showing as
      // transparent.
      if (colour == key) colour = qRgb(qRed(key) ^ 1, qGreen(key), qBlue(key));
      line[x] = colour;
    }
  }
  return out;
}
