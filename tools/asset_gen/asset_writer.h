// Writes the generated files below the program folder, making their folders on the way.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

class QImage;

class AssetWriter {
 public:
  explicit AssetWriter(const QString& root);

  // The format follows the name: ".bmp" is a 24-bit BMP without alpha, ".png" keeps the
  // alpha channel, ".jpg" is a JPEG. Throws std::runtime_error when the file is not written.
  void Image(const QString& relative, const QImage& image) const;
  void Bytes(const QString& relative, const QByteArray& bytes) const;

 private:
  QDir root_;
};
