#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cuts the text at every occurrence of the separator word in any letter case, appends the
// non-empty pieces and returns how many it appended.
int SplitStringNoCase(std::string_view text, std::string_view separator, std::vector<std::string>& pieces);
