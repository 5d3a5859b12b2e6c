#include "cached_picture.h"

#include <QPainter>

namespace {

// A few sizes of a few cells are all a board ever needs; more means the sizes changed.
constexpr std::size_t kMaxCopies = 64;

}  // namespace

CCachedPicture::CCachedPicture(const QImage& picture, std::optional<QRgb> transparent, Qt::TransformationMode scaling)
    : scaling_(scaling) {
  // An opaque picture is copied, not blended, when it is drawn.
  if (!transparent && !picture.hasAlphaChannel()) {
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    return;
  }
  // An opaque pixel reads the same premultiplied: such a picture is converted once and keyed
  // in place; one with an alpha channel is keyed on its colours as they are, then premultiplied.
  const bool opaque = !picture.hasAlphaChannel();
  QImage image = picture.convertToFormat(opaque ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
  if (transparent) {
    const QRgb key = *transparent | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
  }
  image_ = opaque ? std::move(image) : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& CCachedPicture::Scaled(const QRect& source, const QSize& size) const {
  for (const Copy& copy : copies_)
    if (copy.source == source && copy.size == size) return copy.image;
  if (copies_.size() >= kMaxCopies) copies_.clear();
  // The whole picture is scaled as it is, not from a copy of it.
  const QImage part = source == image_.rect() ? image_ : CopyBitmapRect(image_, source);
  QImage scaled = part.scaled(size, Qt::IgnoreAspectRatio, scaling_);
  copies_.push_back({source, size, std::move(scaled)});
  return copies_.back().image;
}

void DrawTransparentBitmap(QPainter& dc, const CCachedPicture& bitmap, const QRect& destination, const QRect& source) {
  if (bitmap.IsNull() || destination.isEmpty() || source.isEmpty()) return;
  if (dc.hasClipping() && !dc.clipBoundingRect().intersects(QRectF(destination))) return;
  const QSize deviceSize = dc.deviceTransform().mapRect(QRectF(destination)).size().toSize();
  if (deviceSize.isEmpty()) return;
  if (deviceSize == source.size() && bitmap.Rect().contains(source)) {
    dc.drawImage(destination, bitmap.Image(), source);
    return;
  }
  const QImage& scaled = bitmap.Scaled(source, deviceSize);
  dc.drawImage(QRectF(destination), scaled, QRectF(scaled.rect()));
}

void DrawBitmapAt(QPainter& dc, int x, int y, int width, int height, const CCachedPicture& bitmap, int sourceWidth,
                  int sourceHeight) {
  DrawTransparentBitmap(dc, bitmap, QRect(x, y, width, height), QRect(0, 0, sourceWidth, sourceHeight));
}

QImage CopyBitmapRect(const QImage& bitmap, const QRect& rect) { return bitmap.copy(rect); }
