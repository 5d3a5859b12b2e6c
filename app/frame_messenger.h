// How the worker threads reach the main frame: each message runs on the UI thread while the
// sender waits, and once closed no message is handled any more.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "blocking_message_sink.h"

class CFrameMessenger : public IThreadMessageSink {
 public:
  using Handler = CBlockingMessageSink::Handler;

  // handler runs on the thread that makes the messenger.
  explicit CFrameMessenger(Handler handler);
  ~CFrameMessenger() override;

  void SendMessage(ThreadMessage message) override;
  void SendMessageCancellable(std::stop_token cancel, ThreadMessage message) override;
  // Releases every waiting sender; later messages are dropped. Call before the frame goes.
  void Close();

 private:
  bool OnUiThread() const;

  std::unique_ptr<QObject> context_;  // lives on the UI thread; queued calls run through it
  Handler handler_;
  bool closed_ = false;  // UI thread only
  CBlockingMessageSink sink_;
};
