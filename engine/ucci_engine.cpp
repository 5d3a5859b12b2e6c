/*
 * Runs one UCCI engine as a child process, and can switch to another engine while the first keeps
 * running. Launch starts a child and makes it the engine at once. BeginSwitch starts a candidate
 * and sends it "ucci" and "isready". PollSwitch, called again and again, reads the candidate's
 * replies through Hear until the candidate is Taken or Refused. A Taken candidate becomes the
 * engine through Replace, and what it said is kept in unread_ for ReadOutput. A Refused candidate
 * is ended. Members touch shared state only under mutex_, and ending a child, which may wait,
 * happens after the lock is released.
 */
#include "ucci_engine.h"

#include <cstring>

#include "auto_reset_event.h"
#include "child_process.h"
#include "child_subreaper.h"
#include "engine_log.h"
#include "executable_path.h"
#include "text_case.h"
#include "ucci_replies.h"

// thinkStart_ starts at construction, so GetThinkStartTime has a value before any search command
// is sent.
CUcciEngine::CUcciEngine(UcciEngineLimits limits) : limits_(limits), thinkStart_(std::chrono::steady_clock::now()) {}

CUcciEngine::~CUcciEngine() {
  std::optional<Candidate> candidate;
  {
    std::lock_guard lock(mutex_);
    candidate = std::exchange(candidate_, std::nullopt);
  }
  // The candidate was taken out under the lock and is ended outside it, with no quit wait, because
  // it never became the engine.
  if (candidate) candidate->child->End(std::chrono::milliseconds(0));
  Quit();
  CloseLog();
}

int CUcciEngine::Launch(const std::string& path) {
  const std::string resolved = ResolveExecutablePath(path);
  std::shared_ptr<CChildProcess> started = StartChild(resolved);
  if (!started) return RC_ENGINE_NOT_STARTED;
  // A launched engine has no handshake output to keep. The handshake is sent after Replace, so it
  // goes to the new process_.
  Replace(std::move(started), resolved, {});
  return SendHandshake();
}

int CUcciEngine::BeginSwitch(const std::string& path) {
  const std::string resolved = ResolveExecutablePath(path);
  std::shared_ptr<CChildProcess> started = StartChild(resolved);
  if (!started) return RC_ENGINE_NOT_STARTED;
  std::optional<Candidate> earlier;
  {
    std::lock_guard lock(mutex_);
    // The handshake is written to the new child directly, because process_ still names the running
    // engine.
    WriteHandshake(*started);
    earlier = std::exchange(candidate_, std::nullopt);
    // With the default handshakeWait of 5000 ms, the candidate is refused if it has not answered
    // within 5 s of this call.
    candidate_.emplace(started, resolved, std::chrono::steady_clock::now() + limits_.handshakeWait);
  }
  // A candidate left waiting by an earlier switch is replaced, and it is ended at once after the
  // lock is released.
  if (earlier) earlier->child->End(std::chrono::milliseconds(0));
  return 0;
}

SwitchProgress CUcciEngine::PollSwitch() {
  std::optional<Candidate> ended;
  SwitchProgress progress;
  {
    std::lock_guard lock(mutex_);
    if (!candidate_) return SwitchProgress::None;
    progress = Hear(*candidate_);
    if (progress == SwitchProgress::Waiting) return progress;
    // Taken and Refused both finish the switch, so the candidate leaves candidate_ under the lock
    // before it is replaced or ended outside it.
    ended = std::exchange(candidate_, std::nullopt);
  }
  // What the candidate said becomes unread_, so the reader gets the handshake replies as the new
  // engine's first output.
  if (progress == SwitchProgress::Taken)
    Replace(std::move(ended->child), ended->resolved, std::move(ended->said));
  else
    // A refused engine has nothing to finish: it is ended at once.
    ended->child->End(std::chrono::milliseconds(0));
  return progress;
}

bool CUcciEngine::Switching() const {
  std::lock_guard lock(mutex_);
  return candidate_.has_value();
}

SwitchProgress CUcciEngine::Hear(Candidate& c) {
  // Taken before the reads, so that what an engine said before it ended is read.
  const bool gone = c.child->IsGone();
  // Commands still queued for the candidate are pushed on before its output is read.
  c.child->FlushInput();
  EngineBuffer chunk;
  // Reads buffer-size-minus-one bytes at a time until nothing waits. Only lines completed since
  // the last call are scanned, starting at unchecked. A partial last line stays in said until its
  // newline arrives.
  while (const std::size_t n = c.child->Read(chunk.data(), chunk.size() - 1)) {
    c.said.append(chunk.data(), n);
    // strnlen stops the logged text at a zero byte within the n bytes read.
    Log(std::string_view(chunk.data(), strnlen(chunk.data(), n)), false);
    for (std::size_t end; (end = c.said.find('\n', c.unchecked)) != std::string::npos; c.unchecked = end + 1) {
      // The limit counts every byte up to the end of the line that answers.
      if (end >= HANDSHAKE_OUTPUT_LIMIT) return SwitchProgress::Refused;
      // FirstToken also stops at a carriage return, so a line ending in CR LF still matches
      // "ucciok" or "readyok".
      switch (UcciReplyOf(std::string_view(c.said).substr(c.unchecked, end - c.unchecked))) {
        case UcciReply::UcciOk:
          c.identified = true;
          break;
        case UcciReply::ReadyOk:
          // Commands are answered in turn: an answer to "isready" first leaves "ucci" unanswered.
          if (!c.identified) return SwitchProgress::Refused;
          // Answering both commands is not enough: a child that ended right after "readyok" is
          // refused.
          return c.child->IsGone() ? SwitchProgress::Refused : SwitchProgress::Taken;
        default:
          break;
      }
    }
    // This also catches output with no line end: for example, 300 KiB without a newline passes the
    // 256 KiB limit.
    if (c.said.size() > HANDSHAKE_OUTPUT_LIMIT) return SwitchProgress::Refused;
  }
  // Once nothing more can be read, the candidate is refused if it had ended before the reads or
  // its deadline has passed. Otherwise it is polled again later.
  if (gone || std::chrono::steady_clock::now() >= c.deadline) return SwitchProgress::Refused;
  return SwitchProgress::Waiting;
}

std::shared_ptr<CChildProcess> CUcciEngine::StartChild(const std::string& resolved) const {
  // Whatever the engine leaves behind when it ends is then handed to this process to end.
  BecomeChildSubreaper();
  return CChildProcess::Start(resolved, limits_.input);
}

void CUcciEngine::Replace(std::shared_ptr<CChildProcess> child, const std::string& resolved, std::string said) {
  std::shared_ptr<CChildProcess> old;
  {
    std::lock_guard lock(mutex_);
    // The old engine is told to quit under the lock. Waiting up to quitWait for it happens only
    // after the lock is released.
    if (process_ && !process_->IsGone()) WriteLine("quit");
    old = std::exchange(process_, std::move(child));
    unread_ = std::move(said);
    path_ = resolved;
    // Bumped on every replacement, both launches and switches, so readers can tell the engine
    // changed.
    ++generation_;
  }
  if (old) old->End(limits_.quitWait);
}

int CUcciEngine::SendHandshake() {
  std::lock_guard lock(mutex_);
  // Without an engine nothing is written, and 0 is returned either way.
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
  // Each line is written on its own. A failed write does not stop the rest, and no failure is
  // reported.
  for (const auto& line : lines) WriteLine(line);
}

int CUcciEngine::ReadOutput(EngineBuffer& buffer) {
  // At most size minus one bytes go into the buffer, so zeroing it first leaves the text
  // zero-terminated.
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
  // strlen logs the text up to the first zero byte.
  if (n > 0) Log(std::string_view(buffer.data(), std::strlen(buffer.data())), false);
  return int(n);
}

bool CUcciEngine::Go(const std::string& position, const std::string& timePart) {
  std::lock_guard lock(mutex_);
  thinkStart_ = std::chrono::steady_clock::now();
  // The start time is reset before the writes. "go" is written only if the position line was
  // written.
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
    // Output kept from a switch belongs to the engine being quit, so it is dropped with it.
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
  // Closing and clearing first resets any failure state left by an earlier open, so a later
  // OpenLog can succeed. trunc empties the file.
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
    // The shared process is copied so the wait holds its pipe open without the lock, even if a
    // switch replaces process_ meanwhile.
    process = process_;
    if (process) handle = process->OutputHandle();
  }
  return WaitForEventOrInput(wake, handle, limit) == WaitResult::Signalled;
}

bool CUcciEngine::WriteLine(std::string_view text) { return process_ && WriteLine(*process_, text); }

bool CUcciEngine::WriteLine(CChildProcess& child, std::string_view text) {
  // An empty text is refused before a newline is added, so no blank line reaches the engine.
  if (text.empty()) return false;
  std::string line(text);
  line += '\n';
  if (!child.Write(line)) return false;
  // Only text the child accepted is logged, marked as sent.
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
  // The resolved paths are compared, so two spellings of one file count as the same engine. An
  // engine at that path that no longer runs is switched to again.
  if (engine.IsRunning() && EqualsNoCase(resolved, engine.GetEnginePath())) return RC_ENGINE_ALREADY_RUNNING;
  return engine.BeginSwitch(path);
}
