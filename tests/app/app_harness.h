// A whole program for one test: a temporary program folder with a scripted fake engine as
// "vqchess", its own runtime folder for the single-instance lock, and the fake seams.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_ui_seams.h"
#include "temp_program_dir.h"
#include "test_script.h"
#include "vq_ui_app.h"

class AppHarness {
 public:
  AppHarness() {
    runtime_ = (dir.Path() / "run").string();
    std::filesystem::create_directories(runtime_);
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    // The pictures and sounds the build drew, shared read-only.
    for (const char* folder : {"img", "snd"})
      std::filesystem::create_directory_symlink(std::filesystem::path(XQ_PROGRAM_DIR) / folder, dir.Path() / folder);
  }

  // Writes engine/<name> running the fake engine with options.
  void AddEngine(const std::string& name = "vqchess", const std::vector<std::string>& options = {}) {
    std::string command = std::string("exec '") + XQ_FAKE_UCCI_ENGINE + "' --log '" + EngineLog(name) + "'";
    for (const auto& option : options) command += " '" + option + "'";
    WriteScript(dir, "engine/" + name, command);
  }

  std::string EngineLog(const std::string& name = "vqchess") const { return (dir.Path() / (name + ".log")).string(); }
  std::string Received(const std::string& name = "vqchess") const { return dir.Read(name + ".log"); }

  bool Start(ConnectorPorts ports = {}) {
    app = std::make_unique<CVqUIApp>(std::move(ports));
    return app->InitInstance();
  }

  // Runs the event loop until done says so; false after limitMs.
  static bool WaitFor(const std::function<bool()>& done, int limitMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > limitMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  TempProgramDir dir;
  FakeUiSeams seams;
  std::unique_ptr<CVqUIApp> app;

 private:
  std::string runtime_;
};
