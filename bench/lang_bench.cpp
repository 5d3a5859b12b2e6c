// Building the interface texts from a language file of about 10 MB in GBK: every key of the
// built-in table overridden, then a long section the table does not have.
#include <benchmark/benchmark.h>

#include <string>

#include "builtin_text_table.h"
#include "lang_mng.h"
#include "temp_program_dir.h"
#include "text_encoding.h"

namespace {

constexpr std::size_t kFileSize = 10 << 20;

std::string LanguageFile() {
  std::u16string text;
  for (const auto& [name, section] : BuiltinTextTable()) {
    text += u"[" + name + u"]\r\n";
    for (const auto& [key, entry] : section) text += key + u"=" + entry.text + u"||说明\r\n";
  }
  text += u"[Notes]\r\n";
  std::string gbk = ToStdString(text);
  for (int line = 0; gbk.size() < kFileSize; ++line) gbk += "note" + std::to_string(line) + "=\xCB\xB5\xC3\xF7\r\n";
  return gbk;
}

void BM_LoadLanguageFile(benchmark::State& state) {
  TempProgramDir dir;
  const std::string bytes = LanguageFile();
  const std::filesystem::path path = dir.Write("lang_gb.ini", bytes);
  for (auto _ : state) {
    CLangMng mng(path);
    benchmark::DoNotOptimize(mng.FindSection(u"Mainframe"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadLanguageFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
