// A child program whose standard input and output are pipes to this process.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "unique_fd.h"

class CChildProcess {
 public:
  // Runs the file at path without arguments, in this process's folder and environment, with
  // its standard error on the output pipe too. Null when the file cannot be run.
  static std::unique_ptr<CChildProcess> Start(const std::string& path);
  // Ends and reaps the child unless End has done so.
  ~CChildProcess();
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  // Writes all bytes; false once the child has gone.
  bool Write(std::string_view bytes);
  // Reads what is waiting, at most size bytes, without blocking; 0 when nothing waits.
  std::size_t Read(char* buffer, std::size_t size);
  // True once the output has ended or the input was refused: the child has gone.
  bool IsGone() const { return gone_; }
  // What to wait on for output; -1 once the output has ended.
  int OutputHandle() const { return outputEnded_ ? -1 : output_.Get(); }
  // Closes the input, gives the child up to `grace` to exit on its own, then kills it.
  // The child is reaped either way.
  void End(std::chrono::milliseconds grace);

 private:
  CChildProcess(pid_t pid, UniqueFd pidFd, UniqueFd input, UniqueFd output);

  pid_t pid_;
  UniqueFd pidFd_;
  UniqueFd input_;
  UniqueFd output_;
  bool outputEnded_ = false;
  bool gone_ = false;
  bool reaped_ = false;
};
