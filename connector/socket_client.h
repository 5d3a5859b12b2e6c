// The TCP client of the connector link. It connects to the connector on the first port,
// else on the second, and runs on the I/O service of the connector thread; the frame's
// sends and closes are handed to that thread, which alone touches the socket.
#pragma once

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>

#include "socket_session.h"
#include "thread_message.h"

inline constexpr const char* CONN_HOST = "127.0.0.1";
inline constexpr const char* CONN_FIRST_PORT = "65432";
inline constexpr const char* CONN_SECOND_PORT = "65433";

class CSocketClient {
 public:
  CSocketClient(boost::asio::io_context& io, std::string firstPort, std::string secondPort,
                std::chrono::milliseconds quietLimit = SocketSession::QUIET_LIMIT);
  CSocketClient(const CSocketClient&) = delete;
  CSocketClient& operator=(const CSocketClient&) = delete;

  // On the I/O thread, before Start: where WM_CONN_NOTIFY goes during the next connection.
  void SetNotify(IThreadMessageSink* window, unsigned message, std::stop_token cancel);
  // On the I/O thread: connects to host. A connection that fails on both ports, for
  // whatever reason, reaches the frame as a failed connection.
  void Start(const std::string& host);
  // Any thread: writes text when the link is open, after what was sent before; returns 0.
  // A connector that lets SocketSession::WRITE_LIMIT bytes pile up has lost the link.
  int Send(std::string text);
  // Any thread: closes the link once the texts sent before it are written.
  void Close();
  // Any thread: closes the link at once.
  void Abort();

 private:
  void Connect(const std::string& port);
  void OnConnect(const boost::system::error_code& error);

  bool retried_ = false;
  std::string host_;
  std::string firstPort_;
  std::string secondPort_;
  boost::asio::io_context& io_;
  SocketSession session_;
};

// The program's move, in coordinate notation, to the connector.
void SendConnMove(CSocketClient& client, std::string_view moveText);
// Ends the game with the connector.
void SendConnEnd(CSocketClient& client);
