/*
 * Writes generated assets under a root folder. Image encodes a picture according to the suffix of
 * its name and hands the bytes to Bytes. Bytes makes the folder, writes the file and throws
 * std::runtime_error on any failure.
 */
#include "asset_writer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <stdexcept>

#include "bmp_file.h"

namespace {

constexpr int kJpegQuality = 90;
// Qt turns it into zlib level 1: the generator runs in every build, and speed matters more.
constexpr int kPngQuality = 80;

[[noreturn]] void Fail(const QString& path, const QString& why) {
  throw std::runtime_error((path + ": " + why).toStdString());
}

}  // namespace

AssetWriter::AssetWriter(const QString& root) : root_(root) {}

void AssetWriter::Image(const QString& relative, const QImage& image) const {
  if (relative.endsWith(".bmp")) return Bytes(relative, EncodeBmp24(image));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Any suffix other than .bmp and .jpg is written as PNG.
  QImageWriter writer(&buffer, relative.endsWith(".jpg") ? "jpeg" : "png");
  writer.setQuality(relative.endsWith(".jpg") ? kJpegQuality : kPngQuality);
  if (!writer.write(image)) Fail(root_.filePath(relative), writer.errorString());
  Bytes(relative, bytes);
}

void AssetWriter::Bytes(const QString& relative, const QByteArray& bytes) const {
  QString path = root_.filePath(relative);
  // mkpath gets the relative folder and makes it under root_; it succeeds when the folder already
  // exists.
  if (!root_.mkpath(QFileInfo(relative).path())) Fail(path, "cannot make its folder");
  QFile file(path);
  // A short write or a failed flush also counts as a failure.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
    Fail(path, file.errorString());
}
