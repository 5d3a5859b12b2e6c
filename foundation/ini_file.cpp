#include "ini_file.h"

#include <system_error>
#include <vector>

#include "file_io.h"
#include "iconv_convert.h"
#include "split_text.h"
#include "text_case.h"
#include "text_encoding.h"

namespace {

std::u16string DecodeIniText(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return UnitsFromUtf16Le(bytes.substr(2));
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    return UnitsFromUtf16Le(IconvConvert("UTF-8", "UTF-16LE", bytes, Utf16LeBytes(u"?"), 2 * bytes.size() + 2).bytes);
  }
  return ToCString(bytes);
}

std::u16string_view Trim(std::u16string_view s) {
  constexpr std::u16string_view blanks = u" \t\v\f";
  auto first = s.find_first_not_of(blanks);
  if (first == s.npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The name of a "[name]" line, or nothing when the line is not a section header.
bool SectionName(std::u16string_view line, std::u16string_view& name) {
  auto close = line.rfind(u']');
  if (!line.starts_with(u'[') || close == line.npos || close == 0) return false;
  name = Trim(line.substr(1, close - 1));
  return true;
}

}  // namespace

void CIniFile::ReadSection(std::u16string_view section, std::map<std::u16string, std::u16string>& entries) const {
  if (path_.empty()) return;
  std::error_code ec;
  auto size = std::filesystem::file_size(path_, ec);
  if (ec || size == 0) return;
  std::string bytes(size, '\0');
  if (ReadBinaryFile(path_, bytes) != 0) return;
  std::vector<std::u16string> lines;
  SplitLines(DecodeIniText(bytes), lines);
  bool inside = false;
  for (const std::u16string& raw : lines) {
    std::u16string_view line = Trim(raw), name;
    if (SectionName(line, name)) {
      if (inside) return;
      inside = EqualsNoCase(name, section);
      continue;
    }
    if (!inside || line.empty() || line.starts_with(u';')) continue;
    auto eq = line.find(u'=');
    if (eq == line.npos) {
      entries.emplace(std::u16string(), std::u16string(line));
    } else {
      entries.emplace(std::u16string(Trim(line.substr(0, eq))), std::u16string(Trim(line.substr(eq + 1))));
    }
  }
}
