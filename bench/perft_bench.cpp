// Perft from the start position. With --depth N it prints the count and the time of one
// run instead, for the side-by-side comparison script.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "perft.h"

namespace {
constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

void BM_Perft(benchmark::State& state) {
  CPosition pos;
  pos.SetFen(kStart);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    // Each iteration recomputes the count from the same position; the last value feeds the
    // counters.
    nodes = Perft(pos, int(state.range(0)));
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = double(nodes);
  // This counter is multiplied by the iteration count and divided by the elapsed time, which gives
  // nodes per second.
  state.counters["nps"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
// Depths 3, 4 and 5 from the start position.
BENCHMARK(BM_Perft)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  InitBitTables();
  InitMoveTables();
  // Only an exact "--depth N" pair bypasses the benchmark library; atoi gives 0 for a value that
  // is not a number.
  if (argc == 3 && std::strcmp(argv[1], "--depth") == 0) {
    CPosition pos;
    pos.SetFen(kStart);
    auto start = std::chrono::steady_clock::now();
    std::uint64_t nodes = Perft(pos, std::atoi(argv[2]));
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Prints one line of the form "nodes N time T ms".
    std::printf("nodes %llu time %.0f ms\n", static_cast<unsigned long long>(nodes), ms);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
