/*
 * Delivers worker-thread messages to the handler on the UI thread. From other threads a message
 * goes through the blocking sink, whose tasks are queued to a QObject living on the constructing
 * thread; on that thread itself the handler runs at once. Close marks the messenger closed and
 * closes the sink, and the destructor calls it.
 */
#include "frame_messenger.h"

#include <QThread>

CFrameMessenger::CFrameMessenger(Handler handler)
    : context_(std::make_unique<QObject>()),
      handler_(handler),
      sink_(
          [context = context_.get()](std::function<void()> task) {
            QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
          },
          std::move(handler)) {}

CFrameMessenger::~CFrameMessenger() { Close(); }

bool CFrameMessenger::OnUiThread() const { return QThread::currentThread() == context_->thread(); }

void CFrameMessenger::SendMessage(ThreadMessage message) {
  // A message sent from the UI thread itself would wait for itself.
  if (OnUiThread()) {
    // The direct path bypasses the sink, so closed_ is checked here as well.
    if (!closed_) handler_(message);
    return;
  }
  sink_.SendMessage(std::move(message));
}

void CFrameMessenger::SendMessageCancellable(std::stop_token cancel, ThreadMessage message) {
  if (OnUiThread()) {
    if (!cancel.stop_requested()) SendMessage(std::move(message));
    return;
  }
  sink_.SendMessageCancellable(std::move(cancel), std::move(message));
}

void CFrameMessenger::Close() {
  closed_ = true;
  sink_.Close();
}
