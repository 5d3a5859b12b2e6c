// Saving and reading an XML game file with one long side line: both grow linearly with the
// line's length. The byte counters give MB/s of the file.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "notation.h"
#include "temp_program_dir.h"
#include "xml_game_file.h"

namespace {

// One main-line move, and a side line from the root in which the rooks go up and back.
void LongSideLine(CGameChess& game, int moves) {
  game.AddMove(game.root, MoveFromIccs("h2e2"));
  game.MarkMainLine();
  const std::array<Move, 4> cycle{MoveFromIccs("a0a1"), MoveFromIccs("a9a8"), MoveFromIccs("a1a0"),
                                  MoveFromIccs("a8a9")};
  CMoveNode* node = &game.root;
  for (int i = 0; i < moves && node; ++i) node = game.AddMove(*node, cycle[i % cycle.size()]);
  if (!node) std::abort();
}

void BM_SaveLongSideLine(benchmark::State& state) {
  CGameChess game;
  LongSideLine(game, int(state.range(0)));
  TempProgramDir dir;
  const std::filesystem::path path = dir.Path() / "long.xml";
  for (auto _ : state)
    if (SaveXmlGame(game, path) != 0) state.SkipWithError("not saved");
  state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(path)));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveLongSideLine)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_LoadLongSideLine(benchmark::State& state) {
  CGameChess game;
  LongSideLine(game, int(state.range(0)));
  TempProgramDir dir;
  const std::filesystem::path path = dir.Path() / "long.xml";
  if (SaveXmlGame(game, path) != 0) std::abort();
  for (auto _ : state) {
    CGameChess loaded;
    if (LoadXmlGame(loaded, path) != 0) state.SkipWithError("not read");
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(path)));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadLongSideLine)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
