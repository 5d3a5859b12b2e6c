#include "ucci_engine.h"

#include <cstring>

#include "auto_reset_event.h"
#include "child_process.h"
#include "child_subreaper.h"
#include "engine_log.h"
#include "executable_path.h"
#include "text_case.h"

CUcciEngine::CUcciEngine(UcciEngineLimits limits) : limits_(limits), thinkStart_(std::chrono::steady_clock::now()) {}

CUcciEngine::~CUcciEngine() {
  Quit();
  CloseLog();
}

int CUcciEngine::Launch(const std::string& path) {
  const std::string resolved = ResolveExecutablePath(path);
  // Whatever the engine leaves behind when it ends is then handed to this process to end.
  BecomeChildSubreaper();
  std::shared_ptr<CChildProcess> started = CChildProcess::Start(resolved, limits_.input);
  if (!started) return RC_ENGINE_NOT_STARTED;
  std::shared_ptr<CChildProcess> old;
  {
    std::lock_guard lock(mutex_);
    if (process_ && !process_->IsGone()) WriteLine("quit");
    old = std::exchange(process_, std::move(started));
    path_ = resolved;
    ++generation_;
  }
  if (old) old->End(limits_.quitWait);
  return SendHandshake();
}

int CUcciEngine::SendHandshake() {
  std::lock_guard lock(mutex_);
  WriteLine("ucci");
  WriteLine("isready");
  return 0;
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
    process = process_;
    if (process) handle = process->OutputHandle();
  }
  return WaitForEventOrInput(wake, handle, limit) == WaitResult::Signalled;
}

bool CUcciEngine::WriteLine(std::string_view text) {
  if (text.empty() || !process_) return false;
  std::string line(text);
  line += '\n';
  if (!process_->Write(line)) return false;
  Log(line, true);
  return true;
}

void CUcciEngine::Log(std::string_view text, bool sent) {
  if (!log_.is_open()) return;
  log_ << FormatEngineLogHtml(text, sent);
  log_.flush();
}

int StartUcciEngine(CUcciEngine& engine, const std::string& path) {
  const std::string resolved = ResolveExecutablePath(path);
  if (engine.IsRunning() && EqualsNoCase(resolved, engine.GetEnginePath())) return RC_ENGINE_ALREADY_RUNNING;
  return engine.Launch(path);
}
