// Browsing onto and past a move: its comment is set in the details pane and painted, then the
// next move's empty one. Comments of the sizes and makes a file may hold, in UTF-8 as the game
// keeps them. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QString>
#include <string>

#include "plain_text.h"
#include "widget_benchmark_main.h"
#include "workspace_bar_detail.h"

namespace {

void ShowComment(benchmark::State& state, const QString& text) {
  const std::string comment = text.toStdString();  // as the game keeps it
  CWorkSpaceBarDetail pane;
  pane.resize(380, 600);
  pane.show();
  for (auto _ : state) {
    pane.SetComment(comment);
    benchmark::DoNotOptimize(pane.grab());
    pane.SetComment("");
  }
}

QString Accents(int count) { return "x" + QString(count, QChar(0x0301)); }

// Letters each with as many accents as the pane shows on one, to the pane's bound.
QString AccentedLetters() {
  return Accents(MAX_CLUSTER_LENGTH - 1).repeated(CWorkSpaceBarDetail::MAX_COMMENT_CHARACTERS / MAX_CLUSTER_LENGTH);
}

// As many different Chinese characters as the pane shows, so that each is drawn a first time.
QString DistinctChinese() {
  QString text;
  for (int i = 0; i < CWorkSpaceBarDetail::MAX_COMMENT_CHARACTERS; ++i) text += QChar(0x4E00 + i);
  return text;
}

BENCHMARK_CAPTURE(ShowComment, one_letter_and_2M_accents, Accents(2'000'000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowComment, x_16MiB, QString(16 * 1024 * 1024 - 1, u'x'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowComment, accented_letters_to_the_bound, AccentedLetters())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowComment, distinct_chinese_to_the_bound, DistinctChinese())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
