// Time from the engine writing "bestmove" to the frame's sink receiving the move. The fake
// engine thinks a little before each answer, so the engine thread is waiting when it comes,
// and stamps the answer with the steady clock, which is the same in both processes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "fake_engine.h"
#include "thread_ai.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kAnswerLimit{10};
const std::string kFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// Keeps the stamp of the last chunk and the latency of each best move.
class LatencySink : public IThreadMessageSink {
 public:
  void SendMessage(ThreadMessage message) override {
    const auto received = Clock::now();
    if (message.id == WM_ENGINE_INFO) {
      const std::string& chunk = message.text;
      if (auto at = chunk.rfind("info string stamp "); at != std::string::npos)
        stamp_ = Clock::time_point(std::chrono::nanoseconds(std::stoll(chunk.substr(at + 18))));
    } else if (message.id == WM_ENGINE_BESTMOVE) {
      std::lock_guard lock(mutex_);
      latencies_.push_back(received - stamp_);
      answered_.notify_all();
    }
  }

  bool WaitForAnswers(std::size_t count) {
    std::unique_lock lock(mutex_);
    return answered_.wait_for(lock, kAnswerLimit, [&] { return latencies_.size() >= count; });
  }
  std::vector<Clock::duration> Latencies() {
    std::lock_guard lock(mutex_);
    return latencies_;
  }

 private:
  Clock::time_point stamp_;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<Clock::duration> latencies_;
};

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_BestMoveLatency(benchmark::State& state) {
  FakeEngineDir dir;
  AiThreadParam param;
  LatencySink sink;
  param.engine = std::make_shared<CUcciEngine>();
  param.events = std::make_shared<ThreadEvents>();
  param.mainWindow = &sink;
  CThreadAi thread;
  if (param.engine->Launch(dir.AddEngine("fake", {"--stamp", "--delay", std::to_string(state.range(0))})) != 0) {
    state.SkipWithError("the fake engine did not start");
    return;
  }
  thread.Start(param);

  std::size_t searches = 0;
  for (auto _ : state) {
    {
      std::unique_lock lock(param.lock);
      param.game.engineSide = RED;
      param.game.search = {kFen, RED, "movetime 1000 depth 1", {}, MOVE_NONE};
    }
    (*param.events)[EVENT_AI_WAKE].Set();
    if (!sink.WaitForAnswers(++searches)) {
      state.SkipWithError("no best move");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(sink.Latencies().back()).count());
  }
  thread.Stop();
  param.engine->Quit();

  auto latencies = sink.Latencies();
  if (latencies.empty()) return;
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_us"] = Microseconds(latencies[latencies.size() / 2]);
  state.counters["p90_us"] = Microseconds(latencies[latencies.size() * 9 / 10]);
  state.counters["max_us"] = Microseconds(latencies.back());
}
// The argument is the fake engine's thinking time in milliseconds.
BENCHMARK(BM_BestMoveLatency)->Arg(20)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
