// One link to the connector: its socket, the reading that turns received bytes into
// messages for the main frame, and the queue of texts to write. Used on the I/O thread only.
#pragma once

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <stop_token>
#include <string>

#include "conn_message_framer.h"
#include "thread_message.h"

class SocketSession {
 public:
  static constexpr std::size_t BUFFER_SIZE = 1024;
  // A message whose end its kind does not tell is whole once the link has been quiet this long.
  static constexpr std::chrono::milliseconds QUIET_LIMIT{200};
  // Bytes waiting to be written: a connector that reads nothing any more has lost the link.
  static constexpr std::size_t WRITE_LIMIT = 1 << 20;

  SocketSession(boost::asio::io_context& io, std::chrono::milliseconds quietLimit);

  // Where notifications go; none is sent once cancel is requested.
  void SetNotify(IThreadMessageSink* window, unsigned message, std::stop_token cancel);
  bool Cancelled() const { return cancel_.stop_requested(); }
  void Notify(ConnNotice notice, std::string text = {});

  boost::asio::ip::tcp::socket& Socket() { return socket_; }
  // Before a new connection: nothing held, nothing queued, nothing reported yet.
  void Reset();
  // The socket has connected: start reading.
  void Begin();
  // Queues text while the link is open; the writes go out one after the other. Text that
  // would take the queue past WRITE_LIMIT loses the link.
  void Write(std::string text);
  // Closes the link once the queued texts are written; nothing more is delivered.
  void Close();
  // Closes the link now.
  void Abort();
  // The link has gone or never came: a message held back is delivered, the link closed and
  // the frame told once, a link that was open as lost, one that never opened as failed.
  void LoseLink();

 private:
  enum class Link { Connecting, Open, Closing, Closed };

  void ReadNext();
  void OnRead(const boost::system::error_code& error, std::size_t count);
  void WriteNext();
  void OnWrite(const boost::system::error_code& error);
  void WaitForQuiet();
  void OnQuiet(const boost::system::error_code& error);
  void Deliver(std::string message);

  IThreadMessageSink* window_ = nullptr;
  unsigned message_ = WM_CONN_NOTIFY;
  std::stop_token cancel_;
  boost::asio::ip::tcp::socket socket_;
  std::array<char, BUFFER_SIZE> buffer_{};
  Link link_ = Link::Closed;
  CConnMessageFramer framer_;
  std::deque<std::string> writes_;
  std::size_t queued_ = 0;  // bytes in writes_
  std::chrono::milliseconds quietLimit_;
  boost::asio::steady_timer quiet_;
};
