// Pictures drawn many times at a few sizes: one colour is made transparent once, when the
// picture is loaded, and scaled copies at the device sizes it is drawn at are kept, so that
// painting a frame never masks or scales and a picture looks sharp on high-density screens.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <optional>
#include <vector>

class QPainter;

class CCachedPicture {
 public:
  CCachedPicture() = default;
  // The picture with every pixel of the colour `transparent` left out, scaled with
  // `scaling` (smoothly, or keeping its pixels' hard edges).
  CCachedPicture(const QImage& picture, std::optional<QRgb> transparent,
                 Qt::TransformationMode scaling = Qt::SmoothTransformation);

  bool IsNull() const { return image_.isNull(); }
  QRect Rect() const { return image_.rect(); }
  const QImage& Image() const { return image_; }
  // The source rectangle scaled to `size` pixels.
  const QImage& Scaled(const QRect& source, const QSize& size) const;

 private:
  struct Copy {
    QRect source;
    QSize size;
    QImage image;
  };
  QImage image_;
  Qt::TransformationMode scaling_ = Qt::SmoothTransformation;
  mutable std::vector<Copy> copies_;
};

// Draws the source rectangle of the picture stretched over the destination, unless the
// destination lies outside the painter's clip.
void DrawTransparentBitmap(QPainter& dc, const CCachedPicture& bitmap, const QRect& destination, const QRect& source);
// The picture's (0, 0, sourceWidth, sourceHeight) stretched over (x, y, width, height).
void DrawBitmapAt(QPainter& dc, int x, int y, int width, int height, const CCachedPicture& bitmap, int sourceWidth,
                  int sourceHeight);
// A copy of the rectangle; parts outside the bitmap are transparent.
QImage CopyBitmapRect(const QImage& bitmap, const QRect& rect);
