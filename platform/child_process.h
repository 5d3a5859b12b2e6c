// A child program whose standard input and output are pipes to this process.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "pipe_writer.h"
#include "unique_fd.h"

class CChildProcess {
 public:
  // Runs the file at path without arguments, in this process's folder and environment (with
  // the mark of an own child, see child_subreaper.h) and in a process group of its own, with
  // its standard error on the output pipe too. Input the child does not read at once waits
  // within the given limits. Null when the file cannot be run.
  static std::unique_ptr<CChildProcess> Start(const std::string& path, CPipeWriter::Limits inputLimits = {});
  // Ends and reaps the child unless End has done so.
  ~CChildProcess();
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  // Writes all bytes without blocking, keeping what the child has not read yet; false once
  // the child has gone or when too much waits already.
  bool Write(std::string_view bytes);
  // Sends input that waits for the child.
  void FlushInput();
  // Reads what is waiting, at most size bytes, without blocking; 0 when nothing waits.
  std::size_t Read(char* buffer, std::size_t size);
  // True once the child's own process has ended, whatever still holds its output; once the
  // output has ended, the input was refused or left unread past its stall limit, or the child
  // was ended.
  bool IsGone() const { return outputEnded_ || input_.IsBroken() || HasExited(); }
  // The child's own process has ended; it may not have been reaped yet.
  bool HasExited() const;
  // What to wait on for output; -1 once the output has ended.
  int OutputHandle() const { return outputEnded_ ? -1 : output_.Get(); }
  // Closes the input and gives the child up to `grace` to exit on its own; then kills it,
  // wherever it has moved, with everything it left (see child_subreaper.h) and whatever else
  // still holds its output. Waits a bounded time: a child stuck past it is reaped once it ends.
  void End(std::chrono::milliseconds grace);

 private:
  CChildProcess(pid_t pid, CPipeWriter input, UniqueFd output);
  // Some process still has the write end of the output open.
  bool OutputHasWriters() const;

  pid_t pid_;
  CPipeWriter input_;
  UniqueFd output_;
  bool outputEnded_ = false;
  bool ended_ = false;  // End has run
};
