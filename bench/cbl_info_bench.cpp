// Listing a CBL library of 10,000 games in its information dialog: reading the library
// texts and every record's leading fields and handing the rows to the list, then showing
// the dialog with its first rows painted. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QTableView>
#include <string>

#include "cbl_writer.h"
#include "dlg_cbl_info.h"
#include "game_chess.h"
#include "tables.h"
#include "text_encoding.h"
#include "widget_benchmark_main.h"

namespace {

constexpr int kGames = 10'000;

std::string Gbk(const char* utf8) {
  std::string gbk;
  ConvertCharset("UTF-8", "GBK", utf8, gbk);
  return gbk;
}

std::string LibraryBody() {
  CblLibraryFixture library;
  library.name = Gbk("全国象棋个人赛");
  library.author = Gbk("棋谱整理");
  CblGameFixture game;
  game.red = Gbk("红方棋手");
  game.black = Gbk("黑方棋手");
  game.moves = CblMainLine("h2e2 h9g7 h0g2 i9h9 i0h0 b9c7");
  for (int i = 0; i < kGames; ++i) {
    game.title = Gbk("第") + std::to_string(i + 1) + Gbk("局");
    game.result = i % 5;
    library.games.push_back(game);
  }
  return CblBody(library);
}

void BM_ListCblLibrary(benchmark::State& state) {
  const std::string body = LibraryBody();
  CGameChess game;
  for (auto _ : state) {
    CDlgCblInfo dialog(body, game);
    benchmark::DoNotOptimize(dialog.GameList()->model()->rowCount());
  }
  state.counters["games"] = kGames;
}
BENCHMARK(BM_ListCblLibrary)->Unit(benchmark::kMillisecond);

void BM_ListAndShowCblLibrary(benchmark::State& state) {
  const std::string body = LibraryBody();
  CGameChess game;
  for (auto _ : state) {
    CDlgCblInfo dialog(body, game);
    dialog.show();
    benchmark::DoNotOptimize(dialog.grab());
  }
  state.counters["games"] = kGames;
}
BENCHMARK(BM_ListAndShowCblLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitBitTables();
  InitMoveTables();
  return RunWidgetBenchmarks(argc, argv);
}
