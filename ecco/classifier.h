// Names a main line by the longest opening line of the table that it starts with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The same line played on the other wing: every file number f becomes 10 - f. Codes that
// are not four characters of letter notation are copied unchanged.
std::string MirrorLetterLine(std::string_view codes);

class OpeningClassifier {
 public:
  OpeningClassifier();

  // False when a name could not be converted to GBK; such a name reads "".
  bool NamesReady() const { return namesReady_; }
  // 0 for a line that starts no table line, else 1 + the position of the table line. A
  // line on the other wing counts like its mirror image.
  int Index(std::string_view codes) const;
  // Zero-ended GBK names, "" for 0 and for indexes outside the table.
  const char* Opening(int index) const;
  const char* Variation(int index) const;

 private:
  struct Entry {
    std::string moves;
    std::string opening;
    std::string variation;
  };
  const Entry* Find(int index) const;
  // Length of the longest table line that `codes` starts with, and that line's index.
  std::size_t LongestMatch(std::string_view codes, int& index) const;

  std::vector<Entry> entries_;
  bool namesReady_ = true;
};
