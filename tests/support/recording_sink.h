// A main frame stand-in for the worker threads: records every message with what the frame
// would read during it, and lets a test wait for a message or act on one.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ai_thread_param.h"
#include "thread_message.h"
#include "wait_limit.h"

struct RecordedMessage {
  unsigned message;
  std::uintptr_t wParam;
  std::string text;  // the engine's output chunk, or the connector's message
  EngineState engineState;
};

class RecordingSink : public IThreadMessageSink {
 public:
  // Fills in what the frame reads while it handles the message.
  using Snapshot = std::function<void(RecordedMessage&)>;

  explicit RecordingSink(Snapshot snapshot) : snapshot_(std::move(snapshot)) {}
  // The engine thread's frame: the engine state.
  explicit RecordingSink(AiThreadParam& param)
      : RecordingSink([&param](RecordedMessage& record) {
          std::shared_lock lock(param.lock);
          record.engineState = param.engineState;
        }) {}

  void SendMessage(ThreadMessage message) override {
    RecordedMessage record{message.id, message.wParam, std::move(message.text), EngineState::Idle};
    snapshot_(record);
    if (onMessage) onMessage(record);
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(record));
    changed_.notify_all();
  }

  // Waits until `count` messages satisfy pred; false after kWaitLimit.
  bool WaitFor(const std::function<bool(const RecordedMessage&)>& pred, int count = 1) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit,
                             [&] { return std::count_if(messages_.begin(), messages_.end(), pred) >= count; });
  }
  bool WaitForMessage(unsigned message, int count = 1) {
    return WaitFor([message](const RecordedMessage& m) { return m.message == message; }, count);
  }

  std::vector<RecordedMessage> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  int Count(unsigned message) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& m : messages_) n += m.message == message;
    return n;
  }

  // Runs on the engine thread inside SendMessage, as the frame's handlers do.
  std::function<void(const RecordedMessage&)> onMessage;

 private:
  Snapshot snapshot_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RecordedMessage> messages_;
};
