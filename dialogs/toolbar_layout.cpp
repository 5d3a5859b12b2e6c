#include "toolbar_layout.h"

#include <algorithm>
#include <unordered_set>

#include "number_text.h"
#include "split_text.h"

std::vector<int> KeepKnownButtons(const std::vector<int>& layout, const std::vector<int>& known) {
  const std::unordered_set<int> knownIds(known.begin(), known.end());
  std::unordered_set<int> placed;
  std::vector<int> kept;
  for (int id : layout) {
    if (id == TOOLBAR_SEPARATOR || (knownIds.contains(id) && placed.insert(id).second)) kept.push_back(id);
  }
  return kept;
}

std::string ToolbarLayoutToText(const std::vector<int>& layout) {
  std::string text;
  for (int id : layout) {
    if (!text.empty()) text += ',';
    text += IntToStr(id);
  }
  return text;
}

std::vector<int> ToolbarLayoutFromText(std::string_view text, const std::vector<int>& known,
                                       const std::vector<int>& fallback) {
  std::vector<std::string> pieces;
  SplitString(text, ", \t\r\n", pieces);
  std::vector<int> layout;
  for (const std::string& piece : pieces) {
    // StrToInt gives -1 for what is not a number, and -1 is no command.
    if (const int id = StrToInt(piece); id >= 0) layout.push_back(id);
  }
  layout = KeepKnownButtons(layout, known);
  const bool hasButton = std::ranges::any_of(layout, [](int id) { return id != TOOLBAR_SEPARATOR; });
  return hasButton ? layout : fallback;
}
