#include "blocking_message_sink.h"

CBlockingMessageSink::CBlockingMessageSink(Poster post, Handler handle)
    : post_(std::move(post)), shared_(std::make_shared<Shared>()) {
  shared_->handle = std::move(handle);
}

void CBlockingMessageSink::SendMessage(ThreadMessage message) { SendMessageCancellable({}, std::move(message)); }

void CBlockingMessageSink::SendMessageCancellable(std::stop_token cancel, ThreadMessage message) {
  auto call = std::make_shared<Call>();
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->closed || cancel.stop_requested()) return;
  }
  // The task holds the shared state, so it is safe to run even after the sink is gone.
  post_([shared = shared_, call, message = std::move(message)] {
    {
      std::lock_guard lock(shared->mutex);
      if (shared->closed || call->abandoned) return;
      call->running = true;
    }
    shared->handle(message);
    std::lock_guard lock(shared->mutex);
    call->running = false;
    call->done = true;
    shared->changed.notify_all();
  });
  // Its end waits for a running callback, which takes the lock, so it outlives the lock.
  std::stop_callback wake(cancel, [this] {
    std::lock_guard lock(shared_->mutex);
    shared_->changed.notify_all();
  });
  std::unique_lock lock(shared_->mutex);
  shared_->changed.wait(lock,
                        [&] { return call->done || ((shared_->closed || cancel.stop_requested()) && !call->running); });
  call->abandoned = true;
}

void CBlockingMessageSink::Close() {
  std::lock_guard lock(shared_->mutex);
  shared_->closed = true;
  shared_->changed.notify_all();
}
