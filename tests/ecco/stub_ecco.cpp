// A stand-in classifier library that echoes what the wrapper hands it; OMIT_<name> leaves
// that entry point out.
#include <cstring>
#include <string>

#include "ecco.h"

namespace {
std::int32_t initArgument = -1;
std::string openingText;
}  // namespace

extern "C" {
#ifndef OMIT_EccoVersion
std::int32_t EccoVersion() { return 0; }
#endif
#ifndef OMIT_EccoInitOpenVar
std::int32_t EccoInitOpenVar(std::int32_t argument) {
  initArgument = argument;
  return 0;
}
#endif
#ifndef OMIT_EccoIndex
// The length of the line, once the library was prepared with 0; -1 before.
std::int32_t EccoIndex(const char* moves) {
  return initArgument == 0 ? static_cast<std::int32_t>(std::strlen(moves)) : -1;
}
#endif
#ifndef OMIT_EccoOpening
const char* EccoOpening(std::int32_t index) {
  openingText = "opening " + std::to_string(index);
  return openingText.c_str();
}
#endif
#ifndef OMIT_EccoVariation
const char* EccoVariation(std::int32_t) { return nullptr; }
#endif
}
