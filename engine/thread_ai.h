// The engine thread: once per wake it decides and performs the engine actions the user side
// asked for, then hands the engine's output to the main frame until the next wake.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "ai_action.h"
#include "ai_thread_param.h"
#include "line_assembler.h"
#include "result_codes.h"
#include "search_ledger.h"
#include "thread_control.h"

class CThreadAi : public CThreadControl {
 public:
  // Longest pause between two looks at the engine's output.
  static constexpr std::chrono::milliseconds PUMP_INTERVAL{200};
  // How long a stop waits for the engine's "readyok" and its answer to the stopped search.
  static constexpr std::chrono::milliseconds STOP_ANSWER_LIMIT{2000};

  ~CThreadAi() override;

  // Runs the thread on param, which must outlive it; RC_SYSTEM_CALL_FAILED when it runs
  // already.
  int Start(AiThreadParam& param);
  // Asks the thread to end and joins it. Close the main window's message sink first when
  // the caller is the thread that handles its messages, or the two wait for each other.
  int Stop() override;

 private:
  // What one wake hands over, taken and cleared under the lock in one step.
  struct Cycle {
    AiGameState game;
    EngineState engineState;
    bool notify;
    std::vector<std::string> queuedLines;
    unsigned wakes;
  };

  void AiThreadProc();
  Cycle TakeRequests();
  void Perform(AiActionCode code, bool accept, const AiGameState& game);
  void AwaitStopAnswer();
  void AiPumpEngineOutput();
  // Reads one piece of output and handles the lines it completes; INFO messages only when
  // report is set. readySeen, when given, is set by a "readyok" line.
  void ReadEngineOutput(bool report, bool* readySeen);
  void AiHandleBestMove(const std::string& moveText, const std::string& ponderText);
  void SendInfo(const std::string& chunk);
  // Notices a replaced engine, and reports once that the engine has gone.
  void CheckEngine();
  // Keeps the exited state: only a new engine leaves it.
  void SetEngineState(EngineState state);
  // A search went out, or a ponder became a think: the state it puts the engine in, and what
  // it searches.
  void SearchStarted(EngineState state, AiRunningSearch search);
  void Send(unsigned message, std::uintptr_t wParam = 0, std::string text = {});
  CAutoResetEvent& WakeEvent() { return (*param_->events)[EVENT_AI_WAKE]; }

  AiThreadParam* param_ = nullptr;
  std::atomic<bool> stopFlag_ = false;
  EngineBuffer readBuffer_{};
  CLineAssembler lines_;
  CSearchLedger ledger_;
  unsigned generation_ = 0;
  // A wake arrived while a stop waited for the engine; the next pump ends at once.
  bool wakePending_ = false;
  // The last search sent to the engine, and the guess of its last answer.
  AiRunningSearch running_;
  AiGuess guess_;
};
