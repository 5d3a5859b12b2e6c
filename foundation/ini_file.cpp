/*
 * Loads an INI file into memory as UTF-16 text, split into named sections of key and value
 * entries, and copies one section into a map. The constructor decodes the file by its byte order
 * mark, then walks it line by line, keeping sections in file order. ReadSection finds a section by
 * name without regard to case.
 */
#include "ini_file.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "ascii_space.h"
#include "file_io.h"
#include "iconv_convert.h"
#include "text_case.h"
#include "text_encoding.h"

namespace {

std::u16string DecodeIniText(std::string_view bytes) {
  // FF FE means UTF-16LE and EF BB BF means UTF-8; the mark itself is dropped, and text without a
  // mark goes through ToCString.
  if (bytes.starts_with("\xFF\xFE")) return UnitsFromUtf16Le(bytes.substr(2));
  if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8ToCString(bytes.substr(3));
  return ToCString(bytes);
}

// The name of a "[name]" line, or nothing when the line is not a section header.
bool SectionName(std::u16string_view line, std::u16string_view& name) {
  auto close = line.rfind(u']');
  // The last ']' closes the name, so "[a]b]" gives "a]b", and a line without any ']' is no header.
  if (!line.starts_with(u'[') || close == line.npos || close == 0) return false;
  name = TrimAsciiSpace(line.substr(1, close - 1));
  return true;
}

// The decoded text of the file; empty when it is missing, cannot be read or holds more than
// maxBytes.
std::u16string ReadIniText(const std::filesystem::path& path, std::size_t maxBytes) {
  if (path.empty()) return {};
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // An empty file gives empty text, like a missing one, and the size check keeps a file over
  // maxBytes from being allocated.
  if (ec || size == 0 || size > maxBytes) return {};
  std::string bytes(size, '\0');
  // ReadBinaryFile needs the full size, so a file that shrank after file_size read gives empty
  // text.
  if (ReadBinaryFile(path, bytes) != RC_OK) return {};
  return DecodeIniText(bytes);
}

}  // namespace

CIniFile::CIniFile(const std::filesystem::path& path, std::size_t maxBytes) {
  const std::u16string text = ReadIniText(path, maxBytes);
  for (std::u16string_view rest = text; !rest.empty();) {
    // Either CR or LF ends a line, so CR LF leaves an empty line between them, which is skipped
    // below.
    std::size_t end = std::min(rest.find_first_of(u"\r\n"), rest.size());
    std::u16string_view line = TrimAsciiSpace(rest.substr(0, end)), name;
    // min keeps end + 1 from passing the end when the last line has no break.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (SectionName(line, name)) {
      // A repeated section name adds a second section; ReadSection finds only the first.
      sections_.push_back({std::u16string(name), {}});
      continue;
    }
    // Lines before the first section belong to none.
    if (sections_.empty() || line.empty() || line.starts_with(u';')) continue;
    auto eq = line.find(u'=');
    // A line without '=' is kept whole, under an empty key.
    if (eq == line.npos)
      sections_.back().entries.emplace_back(std::u16string(), std::u16string(line));
    else
      sections_.back().entries.emplace_back(TrimAsciiSpace(line.substr(0, eq)), TrimAsciiSpace(line.substr(eq + 1)));
  }
}

void CIniFile::ReadSection(std::u16string_view section, std::map<std::u16string, std::u16string>& entries) const {
  auto found = std::find_if(sections_.begin(), sections_.end(),
                            [section](const Section& s) { return EqualsNoCase(s.name, section); });
  // insert leaves keys already in the map, and of duplicate keys within one section only the first
  // is taken; keys, unlike section names, are compared with case.
  if (found != sections_.end()) entries.insert(found->entries.begin(), found->entries.end());
}
