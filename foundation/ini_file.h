// Reads one section of an INI file: UTF-16LE or UTF-8 when the file starts with the
// matching byte-order mark, GBK otherwise.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

class CIniFile {
 public:
  explicit CIniFile(std::filesystem::path path) : path_(std::move(path)) {}
  virtual ~CIniFile() = default;

  // Adds the "key=value" lines of the first section named `section` (without regard to
  // case) to `entries`. Keys and values are trimmed; a line without "=" gives an empty
  // key and the line as value; lines starting with ";" are comments. An entry already in
  // the map stays, so the first of two equal keys wins. A missing file or section adds
  // nothing.
  void ReadSection(std::u16string_view section, std::map<std::u16string, std::u16string>& entries) const;

 private:
  std::filesystem::path path_;
};
