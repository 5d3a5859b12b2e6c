// The one UCCI engine: a child program spoken to through its standard input and output.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "pipe_writer.h"
#include "result_codes.h"

class CAutoResetEvent;
class CChildProcess;

inline constexpr std::size_t ENGINE_BUFFER_SIZE = 8192;
using EngineBuffer = std::array<char, ENGINE_BUFFER_SIZE>;

struct UcciEngineLimits {
  // How long an engine may take to leave after "quit" before it is killed.
  std::chrono::milliseconds quitWait{500};
  // How long a switch waits for the new engine's "ucciok" before it refuses the engine; a real
  // engine may take seconds to set itself up on a busy machine.
  std::chrono::milliseconds handshakeWait{5000};
  // Commands the engine has not read yet wait within these limits; an engine that reads none
  // of them for the stall limit counts as ended.
  CPipeWriter::Limits input{};
};

// Both the user-interface thread (launch, switch, typed commands) and the engine thread
// (searches, reading) use one engine, so every operation takes the object's lock. No
// operation waits for the engine while it holds the lock: writes never block.
class CUcciEngine {
 public:
  explicit CUcciEngine(UcciEngineLimits limits = {});
  // Quits the engine and closes the log.
  ~CUcciEngine();
  CUcciEngine(const CUcciEngine&) = delete;
  CUcciEngine& operator=(const CUcciEngine&) = delete;

  // Starts the engine at path and sends the handshake; 0, or RC_ENGINE_NOT_STARTED when the
  // file cannot be run, in which case the engine that ran before still runs. A running
  // engine is replaced only once the new one has started.
  int Launch(const std::string& path);
  // As Launch, but the running engine is replaced only once the new one has answered the
  // handshake with "ucciok" within the handshake wait. A new engine that ends first, answers
  // "isready" first (it did not understand "ucci"), does not answer in time or says too much
  // before its answer is ended: RC_ENGINE_NOT_STARTED, and the engine that ran goes on. What
  // the new engine said up to its answer is its first output. waiting, when given, runs every
  // few milliseconds while the switch waits.
  int SwitchTo(const std::string& path, const std::function<void()>& waiting = {});
  int SendHandshake();
  // Writes text and a line end in one write, or keeps it for the engine to read later; false
  // for an empty text, an ended engine or an engine that has too much left unread.
  bool SendLine(const std::string& text);
  void SendLines(const std::vector<std::string>& lines);
  // Reads what the engine has written so far, at most ENGINE_BUFFER_SIZE - 1 bytes, into a
  // zeroed buffer, without blocking. Returns the byte count, 0 when nothing waits. The first
  // output of an engine a switch started is what it said while the switch waited.
  int ReadOutput(EngineBuffer& buffer);
  bool Go(const std::string& position, const std::string& timePart);
  bool GoPonder(const std::string& position, const std::string& timePart);
  bool PonderHit();
  // "stop" and "isready" in one write.
  bool Stop();
  // Sends commands that wait for the engine to read them; the engine thread calls this as
  // it reads. An engine that has read none of them for the stall limit counts as ended.
  void FlushInput();
  // Sends "quit" and ends the engine and whatever it started, killing them after the quit
  // wait; the child is reaped.
  void Quit();

  // Opens the HTML log at path, emptying it; false when it cannot be opened (no log then).
  bool OpenLog(const std::string& path);
  void CloseLog();

  std::string GetEnginePath() const;
  // When the last search command (go, go ponder, ponderhit) was sent.
  std::chrono::steady_clock::time_point GetThinkStartTime() const;
  // An engine was launched and its own process has not ended, nor has it closed its output,
  // refused its input or left it unread past the stall limit. An engine found ended is ended
  // here with whatever it left behind.
  bool IsRunning() const;
  // Counts launches, so a reader can tell that the engine was replaced.
  unsigned GetGeneration() const;
  // The most bytes of commands that can wait for the engine to read them: a line beyond what
  // is left of it is refused.
  std::size_t InputLimit() const { return limits_.input.queueBytes; }
  // Waits until wake is set or the engine has output for ReadOutput; true when woken.
  bool WaitForOutput(CAutoResetEvent& wake, std::chrono::milliseconds limit);

 private:
  std::shared_ptr<CChildProcess> StartChild(const std::string& resolved) const;
  // Reads what child says until a line begins with "ucciok" (true), or until it has gone,
  // answered "readyok" first, the handshake wait is over or it has said too much (false). said
  // holds what was read.
  bool AwaitUcciok(CChildProcess& child, std::string& said, const std::function<void()>& waiting);
  // child becomes the engine, and said its first output; the engine it replaces is quit.
  void Replace(std::shared_ptr<CChildProcess> child, const std::string& resolved, std::string said);
  // The caller holds the lock.
  void WriteHandshake(CChildProcess& child);
  bool WriteLine(std::string_view text);
  bool WriteLine(CChildProcess& child, std::string_view text);
  void Log(std::string_view text, bool sent);

  const UcciEngineLimits limits_;
  mutable std::mutex mutex_;
  // Shared so that a thread waiting on its output keeps the pipe open across a switch.
  std::shared_ptr<CChildProcess> process_;
  // What the engine said while a switch waited for its answer, not read yet.
  std::string unread_;
  std::ofstream log_;
  std::string path_;
  std::chrono::steady_clock::time_point thinkStart_;
  unsigned generation_ = 0;
};

// Switches to the engine at path: RC_ENGINE_ALREADY_RUNNING when that engine runs already
// (paths compared ignoring letter case), else the result of SwitchTo.
int StartUcciEngine(CUcciEngine& engine, const std::string& path, const std::function<void()>& waiting = {});
