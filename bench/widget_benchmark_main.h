// The main of the benchmarks that use widgets: an offscreen QApplication and the built-in
// interface texts around the benchmarks.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>

#include "lang_mng.h"

inline int RunWidgetBenchmarks(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const CLangMng texts("");
  SetGlobalLangMng(&texts);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SetGlobalLangMng(nullptr);
  return 0;
}
