// Hands worker-thread messages to the thread that owns the windows and waits until they are
// handled. Closing it before shut-down releases every waiting sender, so no worker waits on a
// window that will never answer.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "thread_message.h"

class CBlockingMessageSink : public IThreadMessageSink {
 public:
  // post runs a task on the window thread later (for Qt, a queued call on the frame);
  // handle is the frame's message handler, always called on that thread.
  using Poster = std::function<void(std::function<void()>)>;
  using Handler = std::function<void(const ThreadMessage& message)>;

  CBlockingMessageSink(Poster post, Handler handle);

  // Must not be called on the window thread: it waits for that thread. Returns at once,
  // without delivering, once the sink is closed.
  void SendMessage(ThreadMessage message) override;
  // Returns without the message once cancel is requested while the message is still queued.
  void SendMessageCancellable(std::stop_token cancel, ThreadMessage message) override;
  // No message is handled after this; waiting senders return. A handler that already runs
  // finishes first.
  void Close();

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    Handler handle;
  };
  struct Call {
    bool running = false;
    bool done = false;
    bool abandoned = false;  // the sender has given up; the queued task does nothing
  };

  Poster post_;
  std::shared_ptr<Shared> shared_;
};
