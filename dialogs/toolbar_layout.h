// The main toolbar's buttons as a list of command ids, where 0 stands for a separator, and
// that list as text, so that a person's toolbar is kept across restarts. Free of Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int TOOLBAR_SEPARATOR = 0;

// The layout with the buttons of `known` only, each in its first place; separators stay.
std::vector<int> KeepKnownButtons(const std::vector<int>& layout, const std::vector<int>& known);

// The layout as a person can make it: the buttons of `known` only, each in its first place,
// and a separator only between two buttons, one at a time.
std::vector<int> TidyToolbarLayout(const std::vector<int>& layout, const std::vector<int>& known);

// The ids in order, separated by commas: "32967,57601,0,32851".
std::string ToolbarLayoutToText(const std::vector<int>& layout);
// Reads what ToolbarLayoutToText wrote, tidied as TidyToolbarLayout does: pieces that are
// not numbers, unknown ids, a button's second place and separators that separate nothing are
// dropped. A text that leaves no button gives `fallback`.
std::vector<int> ToolbarLayoutFromText(std::string_view text, const std::vector<int>& known,
                                       const std::vector<int>& fallback);
