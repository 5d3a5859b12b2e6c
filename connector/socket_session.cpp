/*
 * Drives one connection through the states Connecting, Open, Closing and Closed. Reads feed the
 * framer, which delivers each whole message to the frame, and a quiet timer flushes a partial
 * message held back. Writes go out one at a time from a queue whose byte total is capped.
 * Completion handlers check link_ first, so callbacks arriving after Abort do nothing. Reset and
 * Begin bracket a connection, and LoseLink reports its end once.
 */
#include "socket_session.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <string_view>

SocketSession::SocketSession(boost::asio::io_context& io, std::chrono::milliseconds quietLimit)
    : socket_(io), quietLimit_(quietLimit), quiet_(io) {}

void SocketSession::SetNotify(IThreadMessageSink* window, unsigned message, std::stop_token cancel) {
  window_ = window;
  message_ = message;
  cancel_ = std::move(cancel);
}

void SocketSession::Notify(ConnNotice notice, std::string text) {
  if (window_)
    window_->SendMessageCancellable(cancel_, {message_, static_cast<std::uintptr_t>(notice), 0, std::move(text)});
}

void SocketSession::Reset() {
  Abort();
  link_ = Link::Connecting;
}

void SocketSession::Begin() {
  link_ = Link::Open;
  ReadNext();
}

void SocketSession::Write(std::string text) {
  if (link_ != Link::Open) return;
  // Subtracting from the limit cannot wrap, because queued_ never exceeds it. With 1,048,000 bytes
  // queued, a 600-byte text loses the link, since only 576 bytes remain.
  if (text.size() > WRITE_LIMIT - queued_) {
    LoseLink();
    return;
  }
  queued_ += text.size();
  writes_.push_back(std::move(text));
  // Only the first queued text starts a write and OnWrite chains the rest, so at most one
  // async_write is in flight.
  if (writes_.size() == 1) WriteNext();
}

void SocketSession::Close() {
  if (link_ == Link::Closed) return;
  if (link_ == Link::Open && !writes_.empty()) {
    link_ = Link::Closing;
    // A closing link delivers nothing more, so a pending quiet flush is cancelled.
    quiet_.cancel();
    return;
  }
  Abort();
}

void SocketSession::Abort() {
  link_ = Link::Closed;
  // Closing cancels a write in flight before its text is dropped.
  boost::system::error_code ignored;
  socket_.close(ignored);
  writes_.clear();
  queued_ = 0;
  framer_.Clear();
  quiet_.cancel();
}

void SocketSession::LoseLink() {
  if (link_ == Link::Closed) return;
  const bool wasOpen = link_ == Link::Open;
  // A partial message held back is handed on before Abort clears the framer.
  if (wasOpen && framer_.Holding()) Deliver(framer_.TakeHeld());
  Abort();
  Notify(wasOpen ? ConnNotice::Lost : ConnNotice::Failed);
}

void SocketSession::ReadNext() {
  socket_.async_read_some(boost::asio::buffer(buffer_),
                          [this](const boost::system::error_code& error, std::size_t count) { OnRead(error, count); });
}

void SocketSession::OnRead(const boost::system::error_code& error, std::size_t count) {
  // Only Open passes, so a Closing link stops reading and does not rearm the read.
  if (link_ != Link::Open) return;
  if (error) {
    LoseLink();
    return;
  }
  for (std::string& message : framer_.Feed(std::string_view(buffer_.data(), count))) Deliver(std::move(message));
  // expires_after cancels the previous wait, so each read with leftover bytes restarts the quiet
  // period.
  if (framer_.Holding()) WaitForQuiet();
  ReadNext();
}

void SocketSession::WriteNext() {
  boost::asio::async_write(socket_, boost::asio::buffer(writes_.front()),
                           [this](const boost::system::error_code& error, std::size_t) { OnWrite(error); });
}

void SocketSession::OnWrite(const boost::system::error_code& error) {
  if (link_ == Link::Closed) return;
  if (error) {
    if (link_ == Link::Open)
      LoseLink();
    else
      Abort();
    return;
  }
  // The text is subtracted only after it has been written, so queued_ counts the text in flight
  // too.
  queued_ -= writes_.front().size();
  writes_.pop_front();
  if (!writes_.empty())
    WriteNext();
  else if (link_ == Link::Closing)
    Abort();
}

void SocketSession::WaitForQuiet() {
  quiet_.expires_after(quietLimit_);
  quiet_.async_wait([this](const boost::system::error_code& error) { OnQuiet(error); });
}

void SocketSession::OnQuiet(const boost::system::error_code& error) {
  // A wait replaced after it had already expired still completes without an error.
  if (error || link_ != Link::Open || !framer_.Holding() || quiet_.expiry() > std::chrono::steady_clock::now()) return;
  // Bytes that wait to be read are no quiet, however long this thread was kept from them.
  boost::system::error_code ignored;
  if (socket_.available(ignored) > 0) return;
  Deliver(framer_.TakeHeld());
}

void SocketSession::Deliver(std::string message) { Notify(ConnNotice::Received, std::move(message)); }
