// The files of one folder with a given extension, in a stable order: sorted by name
// without regard to case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Appends the full path of every entry that is not a folder and whose name ends with
// `extension` (given with its dot, compared without regard to case); returns how many.
// A missing folder gives 0.
int ListFilesByExtension(const std::filesystem::path& folder, std::string_view extension,
                         std::vector<std::filesystem::path>& list);

// The name of the first match when `current` is empty, else of the match after the one
// named `current` (without regard to case); empty when there is none. No wrap-around.
std::string NextFileByExtension(const std::filesystem::path& folder, std::string_view extension,
                                std::string_view current);
