// Book lookups on a generated book of one million rows with an index on vkey.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "book_center.h"
#include "book_file.h"
#include "book_key.h"
#include "book_square.h"
#include "notation.h"
#include "temp_program_dir.h"

namespace {
// The writer starts from the 8 opening rows and adds four rows per random key, so it stops at
// exactly 1,000,000 rows: 8 + 4 × 249,998.
constexpr int kRows = 1'000'000;
constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";
constexpr const char* kOpeningMoves[] = {"h2e2", "b2e2", "b0c2", "h0g2", "c3c4", "g3g4", "c0e2", "g0e2"};

// Points at main's local path, which is set only after the book is written; the benchmarks
// dereference it, so they must run after that.
std::string* bookPath = nullptr;

// Random positions fill the book; the start position gets a row for each common opening move.
void WriteBook(const std::string& path) {
  BookFile book(path);
  // A fixed seed of 1 makes every run write the same book.
  std::mt19937_64 generator(1);
  std::uniform_int_distribution<int> square(0, SQUARE_NB - 1);
  std::vector<BookRow> rows;
  CPosition start;
  start.SetFen(kStart);
  for (const char* move : kOpeningMoves) {
    rows.push_back(BookRow{.key = BookKey(start), .move = BookMove(MoveFromIccs(move)), .score = 100});
  }
  for (int written = int(rows.size()); written < kRows; written += 4) {
    const std::uint64_t key = generator();
    for (int i = 0; i < 4; ++i) {
      // Moves join two random squares and may not be legal; they only fill the index.
      const Move move = MakeMove(square(generator), square(generator));
      rows.push_back(BookRow{.key = key, .move = BookMove(move), .score = int(generator() % 1000)});
    }
    // Rows are flushed in batches so memory stays bounded. With these constants each batch is
    // exactly 50,000 rows, twenty in all, so the final Add below receives an empty vector.
    if (rows.size() >= 50'000) {
      book.Add(rows);
      rows.clear();
    }
  }
  book.Add(rows);
}

void BM_QueryKey(benchmark::State& state) {
  CPosition pos;
  pos.SetFen(kStart);
  CBingheObRead reader;
  reader.Open(*bookPath);
  const std::uint64_t key = BookKey(pos);
  for (auto _ : state) {
    // A new map each iteration, so every query starts empty.
    BookMoveMap map;
    benchmark::DoNotOptimize(reader.QueryKey(key, map));
  }
}
BENCHMARK(BM_QueryKey)->Unit(benchmark::kMicrosecond);

// Legal moves, both keys and both queries: what every move on the board costs.
void BM_QueryPosition(benchmark::State& state) {
  CPosition pos;
  pos.SetFen(kStart);
  COpenbookCenter center(*bookPath);
  for (auto _ : state) benchmark::DoNotOptimize(center.QueryPosition(pos));
  // One more query outside the timed loop records how many rows it found and how many moves its
  // map holds.
  state.counters["rows"] = center.QueryPosition(pos);
  state.counters["moves"] = double(center.MoveMap().size());
}
BENCHMARK(BM_QueryPosition)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  InitBitTables();
  InitMoveTables();
  // The book file lives in this directory, which stays in place until main returns.
  TempProgramDir dir;
  std::string path = (dir.Path() / "bench.obk").string();
  WriteBook(path);
  bookPath = &path;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
