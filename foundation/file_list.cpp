/*
 * Lists the files of one folder whose names end with an extension, sorted by name without regard
 * to case, and steps through that list by name.
 */
#include "file_list.h"

#include <algorithm>
#include <system_error>

#include "text_case.h"

int ListFilesByExtension(const std::filesystem::path& folder, std::string_view extension,
                         std::vector<std::filesystem::path>& list) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  // A missing folder sets ec before the first step, so it gives 0, and a failing step ends the
  // listing with what was found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // typeError is ignored: an entry whose type cannot be read counts as not a folder and may be
    // listed.
    if (it->is_directory(typeError)) continue;
    if (EndsWithNoCase(it->path().filename().native(), extension)) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return LessNoCase(a.filename().native(), b.filename().native()); });
  // The list's earlier contents are kept, and the count covers only the new entries.
  list.insert(list.end(), found.begin(), found.end());
  return static_cast<int>(found.size());
}

std::string NextFileByExtension(const std::filesystem::path& folder, std::string_view extension,
                                std::string_view current) {
  std::vector<std::filesystem::path> files;
  ListFilesByExtension(folder, extension, files);
  // The list is built afresh on each call. With files a.pgn, B.pgn and c.pgn, current b.PGN gives
  // c.pgn, while current c.pgn or an unknown name gives empty.
  auto next = files.begin();
  if (!current.empty()) {
    next = std::find_if(files.begin(), files.end(),
                        [&](const auto& f) { return EqualsNoCase(f.filename().native(), current); });
    if (next != files.end()) ++next;
  }
  return next == files.end() ? std::string() : next->filename().string();
}
