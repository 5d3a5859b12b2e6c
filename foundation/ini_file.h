// Reads the sections of an INI file: UTF-16LE or UTF-8 when the file starts with the
// matching byte-order mark, GBK otherwise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CIniFile {
 public:
  // Reads and decodes the whole file once, here: a reader asked for many sections does not
  // go back to the file. A missing or unreadable file reads as one without sections, and so
  // does one of more than maxBytes, which is not read at all.
  explicit CIniFile(const std::filesystem::path& path, std::size_t maxBytes = SIZE_MAX);
  virtual ~CIniFile() = default;

  // Adds the "key=value" lines of the first section named `section` (without regard to
  // case) to `entries`. Keys and values are trimmed; a line without "=" gives an empty
  // key and the line as value; lines starting with ";" are comments. An entry already in
  // the map stays, so the first of two equal keys wins. A missing section adds nothing.
  void ReadSection(std::u16string_view section, std::map<std::u16string, std::u16string>& entries) const;

 private:
  struct Section {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> entries;  // in file order
  };

  std::vector<Section> sections_;
};
