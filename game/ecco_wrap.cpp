/*
 * Opens the opening classifier's shared library from the program folder and resolves its four
 * entry points. The module is kept only if all of them resolve. Classify then passes the move text
 * to the index lookup and copies the opening and variation names that the library returns.
 */
#include "ecco_wrap.h"

#include <dlfcn.h>

namespace {

template <typename Fn>
bool Resolve(void* module, const char* name, Fn& fn) {
  // dlsym gives null for a name the module does not export.
  fn = reinterpret_cast<Fn>(dlsym(module, name));
  return fn != nullptr;
}

// A null name from the library becomes an empty string.
std::string CopyText(const char* text) { return text ? text : ""; }

}  // namespace

CEccoWrap::CEccoWrap(const std::filesystem::path& programDir) {
  // A bare file name would make dlopen search the system's folders.
  if (programDir.empty()) return;
  // RTLD_NOW binds every symbol at load, so a library that cannot resolve them fails here, not at
  // a later call.
  module_ = dlopen((programDir / XQ_ECCO_LIBRARY_FILE).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module_) return;
  bool complete = Resolve(module_, "EccoInitOpenVar", initOpenVar_) && Resolve(module_, "EccoIndex", index_) &&
                  Resolve(module_, "EccoOpening", opening_) && Resolve(module_, "EccoVariation", variation_);
  if (!complete) {
    dlclose(module_);
    module_ = nullptr;
    return;
  }
  // Called once, only after all four entry points resolved.
  initOpenVar_(0);
}

CEccoWrap::~CEccoWrap() {
  if (module_) dlclose(module_);
}

int CEccoWrap::Classify(const std::string& moves, int& index, std::string& opening, std::string& variation) const {
  if (!module_) {
    index = 0;
    opening.clear();
    variation.clear();
    return 0;
  }
  index = index_(moves.c_str());
  opening = CopyText(opening_(index));
  variation = CopyText(variation_(index));
  return 0;
}
