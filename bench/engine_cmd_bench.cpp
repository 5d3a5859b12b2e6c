// The engine command dialog under floods: a command of 1 MB pasted as one line and shown, and
// an engine's output of many lines, or of one line that never ends, into the output box; and
// a reply of 5 MB without a blank into the details pane, which shows the replies too. Runs on
// the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <limits>
#include <string>
#include <vector>

#include "dlg_engine_cmd.h"
#include "widget_benchmark_main.h"
#include "workspace_bar_detail.h"

namespace {

// Takes commands of any length, so that no box waits for a click.
class NoEngine : public IEngineCommandHost {
 public:
  bool IsEngineBusy() override { return false; }
  void QueueEngineLines(std::vector<std::string>) override {}
  void StopEngineThenQueue(std::vector<std::string>) override {}
  std::size_t EngineInputLimit() override { return std::numeric_limits<std::size_t>::max(); }
};

void BM_PasteMegabyteCommand(benchmark::State& state) {
  NoEngine host;
  QApplication::clipboard()->setText(QString(1'000'000, u'x'));
  for (auto _ : state) {
    CDlgEngineCmd dialog(host);
    auto* commands = dialog.findChild<QPlainTextEdit*>(QStringLiteral("c%1").arg(CDlgEngineCmd::COMMANDS_ID));
    dialog.show();
    commands->paste();
    benchmark::DoNotOptimize(dialog.grab());
    dialog.OnSendCommand();
  }
}
BENCHMARK(BM_PasteMegabyteCommand)->Unit(benchmark::kMillisecond);

// Chunks of 8,000 characters, as the engine thread hands them over, with line ends or none.
void OutputFlood(benchmark::State& state, bool lines) {
  NoEngine host;
  const QString chunk = lines ? QString("info string chatty engine\n").repeated(300) : QString(8000, u'y');
  constexpr int kChunks = 200;
  for (auto _ : state) {
    CDlgEngineCmd dialog(host);
    dialog.show();
    for (int i = 0; i < kChunks; ++i) {
      dialog.ShowEngineOutput(chunk);
      QCoreApplication::processEvents();
    }
  }
  state.counters["chunks"] = benchmark::Counter(kChunks * state.iterations(), benchmark::Counter::kIsRate);
}
void BM_OutputFloodOfLines(benchmark::State& state) { OutputFlood(state, true); }
void BM_OutputFloodOfOneEndlessLine(benchmark::State& state) { OutputFlood(state, false); }
BENCHMARK(BM_OutputFloodOfLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputFloodOfOneEndlessLine)->Unit(benchmark::kMillisecond);

// The reply comes in pieces of 8,191 characters without line ends, as the engine thread cuts
// it, each an entry of its own on top of the pane.
void BM_DetailPaneLongReply(benchmark::State& state) {
  const QString piece(8191, u'x');
  constexpr int kPieces = 5'000'000 / 8191 + 1;
  constexpr int kKept = 300;  // the entries the frame keeps
  for (auto _ : state) {
    CWorkSpaceBarDetail pane;
    pane.resize(380, 600);
    pane.show();
    for (int i = 0; i < kPieces; ++i) {
      pane.PrependEntries({piece}, kKept);
      QCoreApplication::processEvents();
    }
  }
  state.counters["pieces"] = benchmark::Counter(kPieces * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DetailPaneLongReply)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
