#include "ucci_engine.h"

#include <cstring>

#include "auto_reset_event.h"
#include "child_process.h"
#include "child_subreaper.h"
#include "engine_log.h"
#include "executable_path.h"
#include "text_case.h"
#include "ucci_replies.h"

namespace {

// The most an engine may say before its "ucciok" for a switch to take it.
constexpr std::size_t HANDSHAKE_OUTPUT_LIMIT = 256 * 1024;
// How often a switch looks whether the new engine has ended, and runs its waiting task, while
// it waits for the engine's answer.
constexpr std::chrono::milliseconds HANDSHAKE_POLL{50};

}  // namespace

CUcciEngine::CUcciEngine(UcciEngineLimits limits) : limits_(limits), thinkStart_(std::chrono::steady_clock::now()) {}

CUcciEngine::~CUcciEngine() {
  Quit();
  CloseLog();
}

int CUcciEngine::Launch(const std::string& path) {
  const std::string resolved = ResolveExecutablePath(path);
  std::shared_ptr<CChildProcess> started = StartChild(resolved);
  if (!started) return RC_ENGINE_NOT_STARTED;
  Replace(std::move(started), resolved, {});
  return SendHandshake();
}

int CUcciEngine::SwitchTo(const std::string& path, const std::function<void()>& waiting) {
  const std::string resolved = ResolveExecutablePath(path);
  std::shared_ptr<CChildProcess> started = StartChild(resolved);
  if (!started) return RC_ENGINE_NOT_STARTED;
  {
    std::lock_guard lock(mutex_);
    WriteHandshake(*started);
  }
  std::string said;
  if (!AwaitUcciok(*started, said, waiting)) {
    {
      std::lock_guard lock(mutex_);
      if (!started->IsGone()) WriteLine(*started, "quit");
    }
    started->End(limits_.quitWait);
    return RC_ENGINE_NOT_STARTED;
  }
  Replace(std::move(started), resolved, std::move(said));
  return 0;
}

std::shared_ptr<CChildProcess> CUcciEngine::StartChild(const std::string& resolved) const {
  // Whatever the engine leaves behind when it ends is then handed to this process to end.
  BecomeChildSubreaper();
  return CChildProcess::Start(resolved, limits_.input);
}

bool CUcciEngine::AwaitUcciok(CChildProcess& child, std::string& said, const std::function<void()>& waiting) {
  const auto deadline = std::chrono::steady_clock::now() + limits_.handshakeWait;
  CAutoResetEvent never;
  EngineBuffer chunk;
  std::size_t unchecked = 0;  // where the first line not yet looked at begins
  for (;;) {
    // Taken before the reads, so that what an engine said before it ended is read.
    const bool gone = child.IsGone();
    child.FlushInput();
    while (const std::size_t n = child.Read(chunk.data(), chunk.size() - 1)) {
      said.append(chunk.data(), n);
      {
        std::lock_guard lock(mutex_);
        Log(std::string_view(chunk.data(), strnlen(chunk.data(), n)), false);
      }
      for (std::size_t end; (end = said.find('\n', unchecked)) != std::string::npos; unchecked = end + 1) {
        const std::string_view word = FirstToken(std::string_view(said).substr(unchecked, end - unchecked));
        if (word == "ucciok") return true;
        // Commands are answered in turn: an answer to "isready" first leaves "ucci" unanswered.
        if (word == "readyok") return false;
      }
      if (said.size() > HANDSHAKE_OUTPUT_LIMIT) return false;
    }
    if (gone) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    WaitForEventOrInput(never, child.OutputHandle(), std::min(left, HANDSHAKE_POLL));
    if (waiting) waiting();
  }
}

void CUcciEngine::Replace(std::shared_ptr<CChildProcess> child, const std::string& resolved, std::string said) {
  std::shared_ptr<CChildProcess> old;
  {
    std::lock_guard lock(mutex_);
    if (process_ && !process_->IsGone()) WriteLine("quit");
    old = std::exchange(process_, std::move(child));
    unread_ = std::move(said);
    path_ = resolved;
    ++generation_;
  }
  if (old) old->End(limits_.quitWait);
}

int CUcciEngine::SendHandshake() {
  std::lock_guard lock(mutex_);
  if (process_) WriteHandshake(*process_);
  return 0;
}

void CUcciEngine::WriteHandshake(CChildProcess& child) {
  WriteLine(child, "ucci");
  WriteLine(child, "isready");
}

bool CUcciEngine::SendLine(const std::string& text) {
  std::lock_guard lock(mutex_);
  return WriteLine(text);
}

void CUcciEngine::SendLines(const std::vector<std::string>& lines) {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines) WriteLine(line);
}

int CUcciEngine::ReadOutput(EngineBuffer& buffer) {
  buffer.fill(0);
  std::lock_guard lock(mutex_);
  if (!unread_.empty()) {
    // Logged when the switch read it.
    const std::size_t n = unread_.copy(buffer.data(), buffer.size() - 1);
    unread_.erase(0, n);
    return int(n);
  }
  if (!process_) return 0;
  const std::size_t n = process_->Read(buffer.data(), buffer.size() - 1);
  if (n > 0) Log(std::string_view(buffer.data(), std::strlen(buffer.data())), false);
  return int(n);
}

bool CUcciEngine::Go(const std::string& position, const std::string& timePart) {
  std::lock_guard lock(mutex_);
  thinkStart_ = std::chrono::steady_clock::now();
  return WriteLine("position fen " + position) && WriteLine("go " + timePart);
}

bool CUcciEngine::GoPonder(const std::string& position, const std::string& timePart) {
  std::lock_guard lock(mutex_);
  thinkStart_ = std::chrono::steady_clock::now();
  return WriteLine("position fen " + position) && WriteLine("go ponder " + timePart);
}

bool CUcciEngine::PonderHit() {
  std::lock_guard lock(mutex_);
  thinkStart_ = std::chrono::steady_clock::now();
  return WriteLine("ponderhit");
}

bool CUcciEngine::Stop() {
  std::lock_guard lock(mutex_);
  return WriteLine("stop\nisready");
}

void CUcciEngine::Quit() {
  std::shared_ptr<CChildProcess> old;
  {
    std::lock_guard lock(mutex_);
    if (process_ && !process_->IsGone()) WriteLine("quit");
    old = std::exchange(process_, nullptr);
    unread_.clear();
  }
  if (old) old->End(limits_.quitWait);
}

void CUcciEngine::FlushInput() {
  std::lock_guard lock(mutex_);
  if (process_) process_->FlushInput();
}

bool CUcciEngine::OpenLog(const std::string& path) {
  std::lock_guard lock(mutex_);
  log_.close();
  log_.clear();
  log_.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
  return log_.is_open();
}

void CUcciEngine::CloseLog() {
  std::lock_guard lock(mutex_);
  log_.close();
}

std::string CUcciEngine::GetEnginePath() const {
  std::lock_guard lock(mutex_);
  return path_;
}

std::chrono::steady_clock::time_point CUcciEngine::GetThinkStartTime() const {
  std::lock_guard lock(mutex_);
  return thinkStart_;
}

bool CUcciEngine::IsRunning() const {
  std::lock_guard lock(mutex_);
  if (!process_) return false;
  // An engine whose own process has ended is ended at once with what it left behind, even
  // while something of it still holds its output.
  if (process_->HasExited()) process_->End(std::chrono::milliseconds(0));
  return !process_->IsGone();
}

unsigned CUcciEngine::GetGeneration() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

bool CUcciEngine::WaitForOutput(CAutoResetEvent& wake, std::chrono::milliseconds limit) {
  std::shared_ptr<CChildProcess> process;
  int handle = -1;
  {
    std::lock_guard lock(mutex_);
    // Output a switch read for the engine waits already.
    if (!unread_.empty()) return false;
    process = process_;
    if (process) handle = process->OutputHandle();
  }
  return WaitForEventOrInput(wake, handle, limit) == WaitResult::Signalled;
}

bool CUcciEngine::WriteLine(std::string_view text) { return process_ && WriteLine(*process_, text); }

bool CUcciEngine::WriteLine(CChildProcess& child, std::string_view text) {
  if (text.empty()) return false;
  std::string line(text);
  line += '\n';
  if (!child.Write(line)) return false;
  Log(line, true);
  return true;
}

void CUcciEngine::Log(std::string_view text, bool sent) {
  if (!log_.is_open()) return;
  log_ << FormatEngineLogHtml(text, sent);
  log_.flush();
}

int StartUcciEngine(CUcciEngine& engine, const std::string& path, const std::function<void()>& waiting) {
  const std::string resolved = ResolveExecutablePath(path);
  if (engine.IsRunning() && EqualsNoCase(resolved, engine.GetEnginePath())) return RC_ENGINE_ALREADY_RUNNING;
  return engine.SwitchTo(path, waiting);
}
