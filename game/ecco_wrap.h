// Opening names from the classifier library in the program folder, when it is there.
#pragma once

#include <filesystem>
#include <string>

#include "ecco.h"

class CEccoWrap {
 public:
  // Loads the library from `programDir`; without it, or without one of the entry points
  // that are called, the wrapper stays absent.
  explicit CEccoWrap(const std::filesystem::path& programDir);
  ~CEccoWrap();
  CEccoWrap(const CEccoWrap&) = delete;
  CEccoWrap& operator=(const CEccoWrap&) = delete;

  // The wrapper is usable exactly when the library is loaded.
  bool IsLoaded() const { return module_ != nullptr; }

  // Names the opening of a main line of letter-notation codes. Always 0; an absent wrapper
  // gives index 0 and empty names.
  int Classify(const std::string& moves, int& index, std::string& opening, std::string& variation) const;

 private:
  void* module_ = nullptr;
  decltype(&EccoInitOpenVar) initOpenVar_ = nullptr;
  decltype(&EccoIndex) index_ = nullptr;
  decltype(&EccoOpening) opening_ = nullptr;
  decltype(&EccoVariation) variation_ = nullptr;
};
