/*
 * Builds the opening table once, with the blanks taken out of each line and every name converted
 * to GBK. Index finds the longest table line that the given codes start with, tries the same for
 * their mirror image, and keeps the mirror only when it matches more. Names are looked up by a
 * 1-based index, so 0 means no match.
 */
#include "classifier.h"

#include <iconv.h>

#include <algorithm>
#include <iterator>

#include "opening_table.h"

namespace {

// UTF-8 to GBK through iconv; the converter is opened once for the whole table.
class GbkConverter {
 public:
  GbkConverter() : cd_(iconv_open("GBK", "UTF-8")) {}
  ~GbkConverter() {
    if (Ready()) iconv_close(cd_);
  }
  GbkConverter(const GbkConverter&) = delete;
  GbkConverter& operator=(const GbkConverter&) = delete;

  // Empty when the text cannot be converted.
  std::string operator()(std::string_view utf8) {
    if (!Ready()) return {};
    // GBK never needs more bytes than UTF-8 for the same text.
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* dest = out.data();
    std::size_t outLeft = out.size();
    // Resets the converter's state, so that a failed earlier call carries nothing into this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in, &inLeft, &dest, &outLeft) == static_cast<std::size_t>(-1)) return {};
    // Trims the bytes left unused; GBK output is usually shorter than the UTF-8 input.
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  bool Ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t cd_;
};

bool IsFileDigit(char c) { return c >= '1' && c <= '9'; }
// Maps file f to 10 - f: '3' becomes '7', and '5' stays '5'.
char MirrorFile(char c) { return static_cast<char>('0' + 10 - (c - '0')); }

}  // namespace

std::string MirrorLetterLine(std::string_view codes) {
  std::string mirrored(codes);
  // Walks whole four-character codes; a short tail is left as it is.
  for (std::size_t i = 0; i + 4 <= mirrored.size(); i += 4) {
    char* code = &mirrored[i];
    if (!IsFileDigit(code[1])) continue;
    code[1] = MirrorFile(code[1]);
    // The last digit is a file after a sideways move and after the diagonal pieces' moves;
    // otherwise it counts ranks and stays.
    bool diagonalPiece = code[0] == 'B' || code[0] == 'A' || code[0] == 'N';
    // Example: "C2.7" becomes "C8.3", and "N8+7" becomes "N2+3". "C2+1" becomes "C8+1", because
    // that last digit counts ranks.
    bool endsOnFile = code[2] == '.' || (diagonalPiece && (code[2] == '+' || code[2] == '-'));
    if (endsOnFile && IsFileDigit(code[3])) code[3] = MirrorFile(code[3]);
  }
  return mirrored;
}

OpeningClassifier::OpeningClassifier() {
  GbkConverter toGbk;
  auto convert = [&](std::string_view utf8) {
    std::string gbk = toGbk(utf8);
    // Only a non-empty name that converts to nothing counts as a failure.
    if (gbk.empty() && !utf8.empty()) namesReady_ = false;
    return gbk;
  };
  for (const OpeningLine& line : OpeningLines()) {
    Entry e;
    std::ranges::copy_if(line.moves, std::back_inserter(e.moves), [](char c) { return c != ' '; });
    e.opening = convert(line.opening);
    e.variation = convert(line.variation);
    entries_.push_back(std::move(e));
  }
}

std::size_t OpeningClassifier::LongestMatch(std::string_view codes, int& index) const {
  std::size_t best = 0;
  index = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string& moves = entries_[i].moves;
    // Strictly longer, so when two lines match to the same length, the earlier entry wins.
    if (moves.size() > best && codes.starts_with(moves)) {
      best = moves.size();
      index = static_cast<int>(i) + 1;
    }
  }
  return best;
}

int OpeningClassifier::Index(std::string_view codes) const {
  int index = 0;
  int mirroredIndex = 0;
  std::size_t length = LongestMatch(codes, index);
  // The mirror wins only when strictly longer, so a tie keeps the line as given.
  if (LongestMatch(MirrorLetterLine(codes), mirroredIndex) > length) index = mirroredIndex;
  return index;
}

const OpeningClassifier::Entry* OpeningClassifier::Find(int index) const {
  // Index 0 and indexes past the table both fall out here.
  if (index < 1 || static_cast<std::size_t>(index) > entries_.size()) return nullptr;
  return &entries_[static_cast<std::size_t>(index) - 1];
}

const char* OpeningClassifier::Opening(int index) const {
  const Entry* e = Find(index);
  return e ? e->opening.c_str() : "";
}

const char* OpeningClassifier::Variation(int index) const {
  const Entry* e = Find(index);
  return e ? e->variation.c_str() : "";
}
