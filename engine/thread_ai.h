// The engine thread: once per wake it decides and performs the engine actions the user side
// asked for, then hands the engine's output to the main frame until the next wake. It follows a
// switch to another engine while it does.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "ai_action.h"
#include "ai_thread_param.h"
#include "line_assembler.h"
#include "result_codes.h"
#include "thread_control.h"

class CThreadAi : public CThreadControl {
 public:
  // Longest pause between two looks at the engine's output.
  static constexpr std::chrono::milliseconds PUMP_INTERVAL{200};
  // Longest pause between two looks at an engine a switch started.
  static constexpr std::chrono::milliseconds SWITCH_POLL_INTERVAL{50};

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
  // Writes the person's lines; a "go" among them is a search the engine owes an answer to.
  void WriteQueuedLines(const std::vector<std::string>& lines);
  void Perform(AiActionCode code, bool accept, const AiGameState& game);
  // Sends search, once the engine owes no answer: a search still running is stopped first.
  void StartSearch(AiSearch search, const AiGameState& game);
  // Stops the search that runs, its answer played when accept, and waits until the engine owes
  // nothing.
  void StopSearch(bool accept);
  // Reads until the engine has answered "isready" and every search it owes, it has gone or
  // been replaced, or the thread ends. An engine that takes longer than the stop-answer wait has
  // hung and is ended.
  void AwaitAnswers();
  void AiPumpEngineOutput();
  // Reads one piece of output and handles the lines it completes; INFO messages only when
  // report is set. readySeen, when given, is set by a "readyok" line.
  void ReadEngineOutput(bool report, bool* readySeen);
  // The move of answered, a search whose answer is played.
  void AiHandleBestMove(const AiSearch& answered, const std::string& moveText, const std::string& ponderText);
  void SendInfo(const std::string& chunk, bool identified);
  // Looks at an engine a switch started, and tells the frame how the switch ended.
  void FollowSwitch();
  // How long to wait for output before looking again.
  std::chrono::milliseconds PumpSlice() const;
  // Notices a replaced engine, and reports once that the engine has gone.
  void CheckEngine();
  // Keeps the exited state: only a new engine leaves it. The caller holds the lock.
  void SetEngineState(EngineState state);
  const CSearchLedger& Searches() const { return param_->searches; }
  void Send(unsigned message, std::uintptr_t wParam = 0, std::string text = {});
  CAutoResetEvent& WakeEvent() { return (*param_->events)[EVENT_AI_WAKE]; }

  AiThreadParam* param_ = nullptr;
  std::atomic<bool> stopFlag_ = false;
  EngineBuffer readBuffer_{};
  CLineAssembler lines_;
  unsigned generation_ = 0;
  // A wake arrived while the thread waited for the engine; the next pump ends at once.
  bool wakePending_ = false;
};
