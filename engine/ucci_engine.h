// The one UCCI engine: a child program spoken to through its standard input and output.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipe_writer.h"
#include "result_codes.h"

class CAutoResetEvent;
class CChildProcess;

inline constexpr std::size_t ENGINE_BUFFER_SIZE = 8192;
using EngineBuffer = std::array<char, ENGINE_BUFFER_SIZE>;
// The most an engine a switch started may say up to its answer to "isready".
inline constexpr std::size_t HANDSHAKE_OUTPUT_LIMIT = 256 * 1024;

struct UcciEngineLimits {
  // How long an engine may take to leave after "quit" before it is killed.
  std::chrono::milliseconds quitWait{500};
  // How long a switch waits for the new engine's answers before it refuses the engine; a real
  // engine may take seconds to set itself up on a busy machine.
  std::chrono::milliseconds handshakeWait{5000};
  // How long an engine may take to answer "stop" before it counts as hung and is ended. A real
  // engine reads nothing while it sets up its hash table: 1 GiB took 3.4 s and 4 GiB 9.5 s on
  // a loaded 8-core machine, and a stop sent meanwhile waits its turn.
  std::chrono::milliseconds stopAnswerWait{60000};
  // Commands the engine has not read yet wait within these limits; an engine that reads none
  // of them for the stall limit counts as ended.
  CPipeWriter::Limits input{};
};

// How a switch to another engine goes.
enum class SwitchProgress { None, Waiting, Taken, Refused };

// Both the user-interface thread (launch, switch, quit) and the engine thread (searches, reading,
// following a switch) use one engine, so every operation takes the object's lock. No operation
// waits for the engine while it holds the lock: writes never block.
class CUcciEngine {
 public:
  explicit CUcciEngine(UcciEngineLimits limits = {});
  // Ends an engine a switch started, quits the engine and closes the log.
  ~CUcciEngine();
  CUcciEngine(const CUcciEngine&) = delete;
  CUcciEngine& operator=(const CUcciEngine&) = delete;

  // Starts the engine at path and sends the handshake; 0, or RC_ENGINE_NOT_STARTED when the
  // file cannot be run, in which case the engine that ran before still runs. A running
  // engine is replaced only once the new one has started.
  int Launch(const std::string& path);
  // Starts the engine at path beside the running one, which goes on, and sends it the
  // handshake; PollSwitch follows it from there. 0, or RC_ENGINE_NOT_STARTED when the file
  // cannot be run. An engine an earlier switch started is ended.
  int BeginSwitch(const std::string& path);
  // Reads what the started engine has said, without waiting. Once it has answered "ucci" with
  // "ucciok" and then "isready" with "readyok", within the handshake wait and without saying more
  // than HANDSHAKE_OUTPUT_LIMIT bytes up to there, and still runs, it replaces the running engine
  // (Taken), and what it said is its first output. One that ends first, answers "isready" first
  // (it did not take "ucci"), says too much or does not answer in time is ended (Refused). Waiting
  // meanwhile; None when no switch was begun.
  SwitchProgress PollSwitch();
  // A switch was begun and has not ended.
  bool Switching() const;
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
  // wait; the child is reaped. A switch under way goes on.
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
  const UcciEngineLimits& Limits() const { return limits_; }
  // Waits until wake is set or the engine has output for ReadOutput; true when woken.
  bool WaitForOutput(CAutoResetEvent& wake, std::chrono::milliseconds limit);

 private:
  // An engine a switch started, and what it has said so far.
  struct Candidate {
    Candidate(std::shared_ptr<CChildProcess> started, std::string path, std::chrono::steady_clock::time_point until)
        : child(std::move(started)), resolved(std::move(path)), deadline(until) {}

    std::shared_ptr<CChildProcess> child;
    std::string resolved;
    std::chrono::steady_clock::time_point deadline;
    std::string said;
    std::size_t unchecked = 0;  // where the first line not yet looked at begins
    bool identified = false;    // it has answered "ucci"
  };

  std::shared_ptr<CChildProcess> StartChild(const std::string& resolved) const;
  // Reads what the candidate has said: Taken once it has answered both commands, Refused when
  // it cannot be taken, else Waiting. The caller holds the lock.
  SwitchProgress Hear(Candidate& candidate);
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
  // What the engine said while a switch waited for its answers, not read yet.
  std::string unread_;
  std::optional<Candidate> candidate_;
  std::ofstream log_;
  std::string path_;
  std::chrono::steady_clock::time_point thinkStart_;
  unsigned generation_ = 0;
};

// Begins a switch to the engine at path: RC_ENGINE_ALREADY_RUNNING when that engine runs
// already (paths compared ignoring letter case), else the result of BeginSwitch.
int StartUcciEngine(CUcciEngine& engine, const std::string& path);
