/*
 * Holds the program's interface texts: the constructor copies the built-in table and overlays the
 * language file, and lookups then read the merged copy. One manager can be registered globally, so
 * free functions can reach it without a reference.
 */
#include "lang_mng.h"

#include "builtin_text_table.h"
#include "ini_file.h"

namespace {

// Not owned: it stores the caller's pointer, which must outlive every lookup.
const CLangMng* g_langMng = nullptr;

}  // namespace

CLangMng::CLangMng(const std::filesystem::path& iniPath) : table_(BuiltinTextTable()) { LoadIni(iniPath); }

void CLangMng::LoadIni(const std::filesystem::path& iniPath) {
  const CIniFile ini(iniPath);
  // The file is read once; only the table's own sections are taken from it.
  for (const auto& section : table_) {
    std::map<std::u16string, std::u16string> entries;
    ini.ReadSection(section.first, entries);
    MergeSection(section.first, entries);
  }
}

void CLangMng::MergeSection(std::u16string_view sectionName, const std::map<std::u16string, std::u16string>& entries) {
  const auto section = table_.find(sectionName);
  if (section == table_.end()) return;
  // Keys missing from the built-in section are added, not dropped.
  for (const auto& [key, value] : entries) section->second.insert_or_assign(key, MakeTextEntry(value));
}

const TextSection* CLangMng::FindSection(std::u16string_view sectionName) const {
  const auto section = table_.find(sectionName);
  return section == table_.end() ? nullptr : &section->second;
}

std::u16string CLangMng::GetText(std::u16string_view section, std::u16string_view key) const {
  const TextSection* entries = FindSection(section);
  if (entries == nullptr) return {};
  const auto entry = entries->find(key);
  return entry == entries->end() ? std::u16string() : entry->second.text;
}

void SetGlobalLangMng(const CLangMng* langMng) { g_langMng = langMng; }

std::u16string GetLangText(std::u16string_view section, std::u16string_view key) {
  return g_langMng == nullptr ? std::u16string() : g_langMng->GetText(section, key);
}

std::u16string GetFrameText(std::u16string_view key) { return GetLangText(u"Mainframe", key); }
