// A picture read from a Windows ".bmp" file whose headers pass strict checks.
#pragma once

#include <QImage>

#include <filesystem>

class CBitmapEx {
 public:
  // Reads the file. A file that fails any check (headers, colour table size, run-length
  // compression, pixel data shorter than the headers promise) or that cannot be decoded
  // leaves the object as it was and gives false.
  bool LoadBmpFile(const std::filesystem::path& path);
  void Destroy();

  bool IsLoaded() const { return !image_.isNull(); }
  // The width of the file's information header; 0 when nothing is loaded.
  int Width() const { return image_.width(); }
  const QImage& Image() const { return image_; }
  const std::filesystem::path& FileName() const { return fileName_; }

 private:
  std::filesystem::path fileName_;
  QImage image_;
};
