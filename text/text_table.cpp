#include "text_table.h"

#include <array>
#include <cstddef>

TextEntry MakeTextEntry(std::u16string_view stored) {
  // Split on UTF-16 units: a trip through GBK would lose characters it lacks and could
  // take the trail byte of a double-byte character for a bar.
  constexpr std::u16string_view kBars = u"||";
  std::array<std::u16string_view, 3> parts;
  std::size_t count = 0;
  std::size_t pos = 0;
  while (count < parts.size()) {
    const std::size_t end = stored.find(kBars, pos);
    const std::u16string_view part = stored.substr(pos, end == std::u16string_view::npos ? end : end - pos);
    if (!part.empty()) parts[count++] = part;
    if (end == std::u16string_view::npos) break;
    pos = end + kBars.size();
  }
  if (count < 2) return TextEntry{std::u16string(stored), {}, {}};
  return TextEntry{std::u16string(parts[0]), std::u16string(parts[1]), std::u16string(parts[2])};
}
