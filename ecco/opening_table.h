// The well-known opening lines the classifier names.
#pragma once

#include <span>
#include <string_view>

// Letter-notation codes of a line with a blank between moves, and its names in UTF-8.
struct OpeningLine {
  std::string_view moves;
  std::string_view opening;
  std::string_view variation;
};

// Each line is written for one wing only; its mirror image is matched by the classifier.
std::span<const OpeningLine> OpeningLines();
