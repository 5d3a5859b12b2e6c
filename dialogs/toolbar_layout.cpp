/*
 * Cleans toolbar layouts of command ids and turns them into comma-separated text and back. Reading
 * splits the text, keeps the non-negative numbers and tidies them through TidyToolbarLayout, which
 * first filters through KeepKnownButtons.
 */
#include "toolbar_layout.h"

#include <unordered_set>

#include "number_text.h"
#include "split_text.h"

std::vector<int> KeepKnownButtons(const std::vector<int>& layout, const std::vector<int>& known) {
  const std::unordered_set<int> knownIds(known.begin(), known.end());
  std::unordered_set<int> placed;
  std::vector<int> kept;
  for (int id : layout) {
    // insert().second is false for an id already placed, so a repeated button keeps only its first
    // place.
    if (id == TOOLBAR_SEPARATOR || (knownIds.contains(id) && placed.insert(id).second)) kept.push_back(id);
  }
  return kept;
}

std::vector<int> TidyToolbarLayout(const std::vector<int>& layout, const std::vector<int>& known) {
  std::vector<int> tidy;
  bool separate = false;
  for (int id : KeepKnownButtons(layout, known)) {
    if (id == TOOLBAR_SEPARATOR) {
      // A separator is held back until a button follows, and only once a button was kept, so runs
      // collapse: 0,5,0,0,7,0 gives 5,0,7.
      separate = !tidy.empty();
      continue;
    }
    if (separate) tidy.push_back(TOOLBAR_SEPARATOR);
    tidy.push_back(id);
    separate = false;
  }
  return tidy;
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
  // Earlier layout files held the list in quotes.
  SplitString(text, ", \t\r\n\"", pieces);
  std::vector<int> layout;
  for (const std::string& piece : pieces) {
    // StrToInt gives -1 for what is not a number, and -1 is no command.
    if (const int id = StrToInt(piece); id >= 0) layout.push_back(id);
  }
  layout = TidyToolbarLayout(layout, known);
  // An empty result, for example from an empty text, gives the fallback.
  return layout.empty() ? fallback : layout;
}
