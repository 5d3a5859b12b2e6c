// Listing a CBL library in its information dialog: one of 10,000 games and one of the
// largest body the reader unpacks (1,777,717 of the smallest games), read once; then showing
// the dialog with its first rows painted, and taking the last game. Runs on the offscreen
// platform.
#include <benchmark/benchmark.h>

#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "cbl_game.h"
#include "cbl_library.h"
#include "cbl_writer.h"
#include "dlg_cbl_info.h"
#include "game_chess.h"
#include "tables.h"
#include "text_encoding.h"
#include "widget_benchmark_main.h"

namespace {

constexpr int kGames = 10'000;

// Converts a UTF-8 literal into the GBK bytes that the library fixture stores.
std::string Gbk(const char* utf8) {
  std::string gbk;
  ConvertCharset("UTF-8", "GBK", utf8, gbk);
  return gbk;
}

CCblRecords LibraryRecords() {
  CblLibraryFixture library;
  library.name = Gbk("全国象棋个人赛");
  library.author = Gbk("棋谱整理");
  CblGameFixture game;
  game.red = Gbk("红方棋手");
  game.black = Gbk("黑方棋手");
  // Every game shares this six-move main line; only the title and the result change from game to
  // game.
  game.moves = CblMainLine("h2e2 h9g7 h0g2 i9h9 i0h0 b9c7");
  for (int i = 0; i < kGames; ++i) {
    // Gives titles 第1局 to 第10000局, with ASCII digits between the GBK parts.
    game.title = Gbk("第") + std::to_string(i + 1) + Gbk("局");
    // Results cycle through 0 to 4.
    game.result = i % 5;
    library.games.push_back(game);
  }
  return CblRecordsOf(CblBody(library));
}

CCblRecords LargestLibraryRecords() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "cbl_info_bench_largest.cbl";
  // Fills CBL_MAX_BODY_SIZE with the smallest games, then writes it to a file so it is read
  // through the same path-based reader as a real library.
  const std::string file = CblFileOfSmallestGames(static_cast<std::size_t>(CBL_MAX_BODY_SIZE));
  std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
  CCblRecords records;
  const int read = ReadCblRecords(path, records);
  // The file is removed before the check, so a failed read leaves nothing behind.
  std::filesystem::remove(path);
  // Aborts rather than benchmarking an empty or partly read library.
  if (read != 0) std::abort();
  return records;
}

void BM_ListCblLibrary(benchmark::State& state, const CCblRecords& records) {
  CGameChess game;
  for (auto _ : state) {
    // A new dialog each iteration, so building the game list is part of the measured time.
    CDlgCblInfo dialog(records, game);
    benchmark::DoNotOptimize(dialog.GameList()->model()->rowCount());
  }
  state.counters["games"] = static_cast<double>(records.Count());
}

void BM_ListAndShowCblLibrary(benchmark::State& state, const CCblRecords& records) {
  CGameChess game;
  for (auto _ : state) {
    CDlgCblInfo dialog(records, game);
    dialog.show();
    // grab forces the first visible rows to be painted.
    benchmark::DoNotOptimize(dialog.grab());
  }
  state.counters["games"] = static_cast<double>(records.Count());
}

// Choosing the last row and taking its game, as OK does.
void BM_TakeLastGameOfCblLibrary(benchmark::State& state, const CCblRecords& records) {
  CGameChess game;
  // Built and shown once outside the loop; only selecting, scrolling, painting and importing are
  // timed.
  CDlgCblInfo dialog(records, game);
  dialog.show();
  const int last = dialog.GameList()->model()->rowCount() - 1;
  for (auto _ : state) {
    dialog.GameList()->selectRow(last);
    dialog.GameList()->scrollTo(dialog.GameList()->model()->index(last, 0));
    benchmark::DoNotOptimize(dialog.grab());
    CGameChess taken;
    // Imports the record whose index matches the selected row.
    if (ImportCblGame(records.Record(static_cast<std::size_t>(last)), taken) != 0) state.SkipWithError("not taken");
  }
}

void RegisterLibrary(const char* name, const CCblRecords& records) {
  // std::cref passes the records by reference, so they must outlive the run; here they are locals
  // of main that last past RunWidgetBenchmarks.
  benchmark::RegisterBenchmark((std::string("BM_ListCblLibrary/") + name).c_str(), BM_ListCblLibrary,
                               std::cref(records))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((std::string("BM_ListAndShowCblLibrary/") + name).c_str(), BM_ListAndShowCblLibrary,
                               std::cref(records))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((std::string("BM_TakeLastGameOfCblLibrary/") + name).c_str(),
                               BM_TakeLastGameOfCblLibrary, std::cref(records))
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  InitBitTables();
  InitMoveTables();
  // Both libraries are built before registration, outside any timing.
  const CCblRecords library = LibraryRecords();
  const CCblRecords largest = LargestLibraryRecords();
  RegisterLibrary("10000", library);
  RegisterLibrary("1777717", largest);
  return RunWidgetBenchmarks(argc, argv);
}
