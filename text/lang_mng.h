#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "text_table.h"

// The interface texts: the built-in table with the language file's overrides applied.
class CLangMng {
 public:
  // Copies the built-in table and applies the language file at iniPath; a missing or unreadable file
  // leaves the built-in texts.
  explicit CLangMng(const std::filesystem::path& iniPath);

  void LoadIni(const std::filesystem::path& iniPath);
  // Inserts or replaces the section's keys; sections the table does not have are ignored.
  void MergeSection(std::u16string_view sectionName, const std::map<std::u16string, std::u16string>& entries);
  const TextSection* FindSection(std::u16string_view sectionName) const;

  // The text of the key in the section, or an empty text when either is missing.
  std::u16string GetText(std::u16string_view section, std::u16string_view key) const;

 private:
  TextTable table_;
};

// The one language manager of the program; set at start-up, before any window asks for a text.
void SetGlobalLangMng(const CLangMng* langMng);

// The text of the global language manager; an empty text when there is none or the lookup misses.
std::u16string GetLangText(std::u16string_view section, std::u16string_view key);
// The text of the main frame's section "Mainframe".
std::u16string GetFrameText(std::u16string_view key);
