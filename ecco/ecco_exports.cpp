#include <cstring>

#include "classifier.h"
#include "ecco.h"

namespace {

// Longest main line a caller hands over: 100 moves of four characters.
constexpr std::size_t kMaxLineChars = 400;

// Built on first use, so a caller that skips EccoInitOpenVar still gets names.
const OpeningClassifier& Classifier() {
  static const OpeningClassifier classifier;
  return classifier;
}

}  // namespace

extern "C" {

std::int32_t EccoVersion() { return 1; }

std::int32_t EccoInitOpenVar(std::int32_t) { return Classifier().NamesReady() ? 0 : -1; }

std::int32_t EccoIndex(const char* moves) {
  if (moves == nullptr) return 0;
  return Classifier().Index(std::string_view(moves, strnlen(moves, kMaxLineChars)));
}

const char* EccoOpening(std::int32_t index) { return Classifier().Opening(index); }

const char* EccoVariation(std::int32_t index) { return Classifier().Variation(index); }
}
