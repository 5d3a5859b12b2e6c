// The window's own latencies, with the whole program on the offscreen platform: start-up to
// the engine's "ucciok" on the frame, a user's move to the engine's "go", the engine's
// "bestmove" to the board repainted, and refilling the move list of a 300-ply game.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <fstream>
#include <random>

#include "app_harness.h"
#include "command_ids.h"
#include "game_controller.h"
#include "main_frame.h"
#include "notation.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"
#include "xml_game_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Adds the fairy-stockfish of the machine as "vqchess".
void AddFairyStockfish(AppHarness& h) {
  std::filesystem::create_directories(h.dir.Path() / "engine");
  std::filesystem::create_symlink("/usr/games/fairy-stockfish", h.dir.Path() / "engine" / "vqchess");
}

// Start-up until the frame has shown the engine's identification; with a saved toolbar of
// that many separators, as a flooded layout file holds.
void StartUp(benchmark::State& state, bool fairy, int separators = 0) {
  std::string layout;
  if (separators > 0) {
    layout = "[frame]\ntoolbar=";
    for (int i = 0; i < separators; ++i) layout += "0,";
    layout += "32967\n";
  }
  for (auto _ : state) {
    state.PauseTiming();
    {
      AppHarness h;
      if (fairy)
        AddFairyStockfish(h);
      else
        h.AddEngine();
      if (!layout.empty()) h.dir.Write("layout.ini", layout);
      state.ResumeTiming();
      if (!h.Start()) state.SkipWithError("start-up failed");
      const bool shown = WaitFor([&] {
        return h.app->Frame()->isVisible() && h.app->Frame()->DetailPane()->ThinkingText().contains("ucciok");
      });
      state.PauseTiming();
      if (!shown) state.SkipWithError("no ucciok");
      h.app->ExitInstance();
    }
    state.ResumeTiming();
  }
}
void BM_StartUpWithFakeEngine(benchmark::State& state) { StartUp(state, false); }
void BM_StartUpWithFairyStockfish(benchmark::State& state) { StartUp(state, true); }
void BM_StartUpWithFloodedToolbar(benchmark::State& state) { StartUp(state, false, static_cast<int>(state.range(0))); }

// The engine's stamps: "go NS" and "bestmove NS", steady clock.
std::vector<std::pair<std::string, Clock::time_point>> ReadStamps(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, Clock::time_point>> stamps;
  std::ifstream in(file);
  std::string event;
  long long ns = 0;
  while (in >> event >> ns) stamps.emplace_back(event, Clock::time_point(std::chrono::nanoseconds(ns)));
  return stamps;
}

// Records when the board view was last painted.
class PaintClock : public QObject {
 public:
  Clock::time_point painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = Clock::now();
    return QObject::eventFilter(watched, event);
  }
};

// Plays h2e2 against the engine on black, which answers h9g7 after 20 ms; takes both back.
void BM_MoveRoundTrip(benchmark::State& state) {
  AppHarness h;
  const auto stamps = h.dir.Path() / "stamps.txt";
  h.AddEngine("vqchess", {"--move", "h9g7", "--ponder", "-", "--delay", "20", "--stamps", stamps.string()});
  if (!h.Start()) return state.SkipWithError("start-up failed");
  CMainFrame& frame = *h.app->Frame();
  const CVqUIDoc& doc = *h.app->Doc();
  PaintClock paints;
  frame.View()->installEventFilter(&paints);
  frame.Commands().Run(ID_THINK_BLACK);
  std::vector<double> toGo;
  std::vector<double> toBoard;
  for (auto _ : state) {
    std::filesystem::remove(stamps);
    const auto moved = Clock::now();
    // The person's move, as the board's two clicks bring it.
    const Move move = MoveFromIccs("h2e2");
    h.app->Controller()->OnBoardClick(FromSquare(move));
    h.app->Controller()->OnBoardClick(ToSquare(move));
    if (!WaitFor([&] { return doc.Game().Current()->state.plyCount == 2; })) return state.SkipWithError("no answer");
    WaitFor([&] { return paints.painted > moved + std::chrono::milliseconds(20); }, std::chrono::milliseconds(200));
    const auto events = ReadStamps(stamps);
    for (const auto& [event, when] : events) {
      if (event == "go") toGo.push_back(std::chrono::duration<double, std::milli>(when - moved).count());
      if (event == "bestmove")
        toBoard.push_back(std::chrono::duration<double, std::milli>(paints.painted - when).count());
    }
    state.PauseTiming();
    frame.Commands().Run(ID_TAKE_BACK);
    WaitFor([&] { return h.app->Controller()->Engine().State() == EngineState::Idle; });
    state.ResumeTiming();
  }
  const auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  state.counters["move_to_go_ms"] = median(toGo);
  state.counters["bestmove_to_board_ms"] = median(toBoard);
}

// A 300-ply game of random legal moves, the move list filled from the root.
void BM_MoveListRefill300(benchmark::State& state) {
  AppHarness h;
  h.AddEngine();
  if (!h.Start()) return state.SkipWithError("start-up failed");
  CMainFrame& frame = *h.app->Frame();
  CGameChess game;
  std::mt19937 random(7);
  while (game.Current()->state.plyCount < 300) {
    std::array<MoveEntry, MAX_MOVES> moves;
    const MoveEntry* end = game.Current()->position.GenerateLegalMoves(moves);
    if (end == moves.data()) {
      game.Back(1);
      continue;
    }
    game.AddMove(*game.Current(), moves[random() % static_cast<std::size_t>(end - moves.data())].move);
  }
  // Opened as the person opens a game file.
  const std::filesystem::path path = h.dir.Path() / "game.xml";
  const int length = GetMainLineLength(game.root);
  if (SaveXmlGame(game, path) < 0) return state.SkipWithError("the game was not saved");
  h.seams.openNames.push_back(QString::fromStdString(path.string()));
  frame.Commands().Run(ID_FILE_OPEN);
  if (!h.WaitForEngineThread() || GetMainLineLength(h.app->Doc()->Game().root) != length)
    return state.SkipWithError("the game was not opened");
  for (auto _ : state) frame.View()->SyncMoveList(0, 0);
}

}  // namespace

BENCHMARK(BM_StartUpWithFakeEngine)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpWithFairyStockfish)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpWithFloodedToolbar)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(BM_MoveRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MoveListRefill300)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
