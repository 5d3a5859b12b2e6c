/*
 * Splits paths and names in shared templates over char and char16_t; the public overloads only
 * forward to them.
 */
#include "path_text.h"

namespace {

template <typename Char>
bool SplitPathOf(std::basic_string_view<Char> path, std::basic_string<Char>& folder, std::basic_string<Char>& name) {
  if (path.empty()) return false;
  // Whichever separator comes last makes the cut: "a/b\c.txt" gives folder "a/b" and name "c.txt".
  constexpr Char separators[] = {Char('/'), Char('\\')};
  auto cut = path.find_last_of(std::basic_string_view<Char>(separators, 2));
  if (cut == path.npos) {
    folder.assign(path);
    return false;
  }
  // "/x" gives an empty folder and "x". A path ending in a separator gives an empty name.
  folder.assign(path.substr(0, cut));
  name.assign(path.substr(cut + 1));
  return true;
}

template <typename Char>
std::basic_string<Char> GetExtensionOf(std::basic_string_view<Char> name) {
  // The last dot decides: "a.b.c" gives ".c", and ".cfg" gives the whole name.
  auto dot = name.rfind(Char('.'));
  return dot == name.npos ? std::basic_string<Char>() : std::basic_string<Char>(name.substr(dot));
}

template <typename Char>
bool SplitExtensionOf(std::basic_string_view<Char> name, std::basic_string<Char>& base,
                      std::basic_string<Char>& extension) {
  if (name.empty()) return false;
  extension = GetExtensionOf(name);
  if (extension.empty()) return false;
  // ".cfg" leaves an empty base and still returns true.
  base.assign(name.substr(0, name.size() - extension.size()));
  return true;
}

}  // namespace

bool SplitPath(std::string_view path, std::string& folder, std::string& name) {
  return SplitPathOf(path, folder, name);
}
bool SplitPath(std::u16string_view path, std::u16string& folder, std::u16string& name) {
  return SplitPathOf(path, folder, name);
}

std::string GetExtension(std::string_view name) { return GetExtensionOf(name); }
std::u16string GetExtension(std::u16string_view name) { return GetExtensionOf(name); }

bool SplitExtension(std::string_view name, std::string& base, std::string& extension) {
  return SplitExtensionOf(name, base, extension);
}
bool SplitExtension(std::u16string_view name, std::u16string& base, std::u16string& extension) {
  return SplitExtensionOf(name, base, extension);
}

bool HasPathParts(std::string_view name) {
  // Only the whole name "." or ".." counts, so "..x" is false while "a/b" is true.
  return name.find_first_of("/\\") != name.npos || name == "." || name == "..";
}
