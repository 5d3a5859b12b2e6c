// Reading game files: XQF games and CBL libraries written by the test fixture writers (a
// game of 150 plies with a comment on every third move, and a library of the largest body
// the reader unpacks), and the real XQF files of the shared test data. The byte counters give
// MB/s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cbl_game.h"
#include "cbl_library.h"
#include "cbl_records.h"
#include "cbl_writer.h"
#include "text_encoding.h"
#include "xqf_import.h"
#include "xqf_writer.h"

namespace {

constexpr int kPlies = 150;
constexpr int kLibraryGames = 50;

// A game of legal moves chosen by a fixed sequence, so that every run reads the same one.
std::vector<std::string> SampleGame() {
  CPosition pos;
  pos.SetFen(kStartFen);
  std::vector<CStateInfo> states(kPlies);
  std::vector<std::string> moves;
  std::uint32_t seed = 12345;
  for (int ply = 0; ply < kPlies; ++ply) {
    MoveEntry list[MAX_MOVES];
    MoveEntry* end = pos.GenerateLegalMoves(list);
    if (end == list) break;
    seed = seed * 1103515245 + 12345;
    Move m = list[(seed >> 16) % (end - list)].move;
    moves.push_back(MoveToIccs(m));
    DoLegalMove(pos, m, states[ply]);
  }
  return moves;
}

std::string SampleComment() {
  std::string gbk;
  ConvertCharset("UTF-8", "GBK", "红方这步棋走得很好，黑方应当小心应对。", gbk);
  return gbk;
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& bytes) {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("reader_bench_" + name);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string XqfSample() {
  XqfFixture fixture;
  fixture.red = "Red";
  fixture.black = "Black";
  fixture.records = XqfLine(SampleGame());
  for (std::size_t i = 1; i < fixture.records.size(); i += 3) fixture.records[i].comment = SampleComment();
  return XqfFile(fixture);
}

CblGameFixture CblSample() {
  CblGameFixture game;
  game.title = "sample";
  std::string line;
  for (const std::string& move : SampleGame()) line += move + ' ';
  game.moves = CblMainLine(line);
  for (std::size_t i = 0; i < game.moves.size(); ++i) game.comments.push_back(i % 3 ? "" : SampleComment());
  return game;
}

void BM_LoadXqfGame(benchmark::State& state) {
  const std::string bytes = XqfSample();
  const std::filesystem::path path = WriteTemp("game.xqf", bytes);
  for (auto _ : state) {
    CGameChess game;
    if (LoadXqfGame(path, game) != 0) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(game.Last());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadXqfGame)->Unit(benchmark::kMicrosecond);

// The real XQF files of the shared test data, one after the other.
void BM_LoadXqfRealFiles(benchmark::State& state) {
  std::vector<std::filesystem::path> files;
  std::uintmax_t size = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(XQ_SHARED_DIR) / "testdata/xqf"))
    if (entry.path().extension() == ".xqf") {
      files.push_back(entry.path());
      size += entry.file_size();
    }
  if (files.empty()) state.SkipWithError("no test data");
  for (auto _ : state) {
    for (const std::filesystem::path& file : files) {
      CGameChess game;
      LoadXqfGame(file, game);
      benchmark::DoNotOptimize(game.Last());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_LoadXqfRealFiles)->Unit(benchmark::kMicrosecond);

// One game in a library file of its own, plain (0) or compressed (1), whose header declares
// the body's size (0) or the largest size there is (1).
void BM_LoadCblGame(benchmark::State& state) {
  CblLibraryFixture library;
  library.games = {CblSample()};
  const std::string bytes = CblFile(library, state.range(0) != 0,
                                    state.range(1) != 0 ? std::optional<std::int32_t>(0x7FFFFFFF) : std::nullopt);
  const std::filesystem::path path = WriteTemp("game.cbl", bytes);
  CLibGameInfo info;
  std::string kept;
  for (auto _ : state) {
    CGameChess game;
    if (LoadCblGame(path, 0, game, info, kept) != 0) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(game.Last());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadCblGame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Every game of an unpacked library body, record by record, as the library dialog imports.
void BM_ImportCblRecords(benchmark::State& state) {
  std::vector<std::string> records(kLibraryGames, CblGameRecord(CblSample()));
  std::size_t size = 0;
  for (const std::string& r : records) size += r.size();
  for (auto _ : state) {
    for (const std::string& r : records) {
      CGameChess game;
      if (ImportCblGame(r, game) != 0) state.SkipWithError("not imported");
      benchmark::DoNotOptimize(game.Last());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ImportCblRecords)->Unit(benchmark::kMillisecond);

// The largest body the reader unpacks, 256 MiB, of the smallest games: 1,777,717 of them,
// packed into about a megabyte. Reading it once is what the library dialogs do when one is
// chosen; each game chosen afterwards costs the import of its record alone.
const std::filesystem::path& LargestLibrary() {
  // Written when first asked for, removed at the end.
  static const struct File {
    std::filesystem::path path =
        WriteTemp("largest.cbl", CblFileOfSmallestGames(static_cast<std::size_t>(CBL_MAX_BODY_SIZE)));
    ~File() { std::filesystem::remove(path); }
  } file;
  return file.path;
}

void BM_ReadLargestCblLibrary(benchmark::State& state) {
  std::size_t games = 0;
  for (auto _ : state) {
    CCblRecords records;
    if (ReadCblRecords(LargestLibrary(), records) != 0) state.SkipWithError("not read");
    games = records.Count();
  }
  state.counters["games"] = static_cast<double>(games);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * CBL_MAX_BODY_SIZE));
}
BENCHMARK(BM_ReadLargestCblLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportLastGameOfLargestCblLibrary(benchmark::State& state) {
  CCblRecords records;
  if (ReadCblRecords(LargestLibrary(), records) != 0 || records.Count() == 0) {
    state.SkipWithError("not read");
    return;
  }
  for (auto _ : state) {
    CGameChess game;
    if (ImportCblGame(records.Record(records.Count() - 1), game) != 0) state.SkipWithError("not imported");
    benchmark::DoNotOptimize(game.Last());
  }
}
BENCHMARK(BM_ImportLastGameOfLargestCblLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  InitBitTables();
  InitMoveTables();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
