/*
 * Connects the session's socket to the connector, on the first port and then once on the second
 * after any failure. Start resets the state, Connect resolves synchronously and connects
 * asynchronously, and OnConnect begins the session, retries, or reports the failure. Sends, closes
 * and aborts from other threads are posted onto the I/O context, so only its thread touches the
 * session.
 */
#include "socket_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>

#include "conn_message.h"

using boost::asio::ip::tcp;

CSocketClient::CSocketClient(boost::asio::io_context& io, std::string firstPort, std::string secondPort,
                             std::chrono::milliseconds quietLimit)
    : firstPort_(std::move(firstPort)), secondPort_(std::move(secondPort)), io_(io), session_(io, quietLimit) {}

void CSocketClient::SetNotify(IThreadMessageSink* window, unsigned message, std::stop_token cancel) {
  session_.SetNotify(window, message, std::move(cancel));
}

void CSocketClient::Start(const std::string& host) {
  // Cleared so that each Start gets its own single retry on the second port.
  retried_ = false;
  host_ = host;
  session_.Reset();
  // A stop that came before the thread got here leaves nothing to connect.
  if (session_.Cancelled()) return;
  Connect(firstPort_);
}

void CSocketClient::Connect(const std::string& port) {
  boost::system::error_code error;
  const auto endpoints = tcp::resolver(io_).resolve(host_, port, error);
  // A resolve error goes to OnConnect like a connect error, so it also gets the second-port retry.
  if (error) {
    OnConnect(error);
    return;
  }
  boost::asio::async_connect(session_.Socket(), endpoints,
                             [this](const boost::system::error_code& e, const tcp::endpoint&) { OnConnect(e); });
}

void CSocketClient::OnConnect(const boost::system::error_code& error) {
  // Closed by the frame meanwhile, or stopping: no second try and nothing to report.
  if (error == boost::asio::error::operation_aborted || session_.Cancelled()) return;
  if (!error) {
    session_.Begin();
  } else if (!retried_) {
    retried_ = true;
    Connect(secondPort_);
  } else {
    // Both ports failed while the link was still Connecting, so the session reports it as failed,
    // not lost.
    session_.LoseLink();
  }
}

int CSocketClient::Send(std::string text) {
  // The text is moved into the handler and Write runs later on the I/O thread; the returned 0 says
  // nothing about whether it was written.
  boost::asio::post(io_, [this, text = std::move(text)]() mutable { session_.Write(std::move(text)); });
  return 0;
}

void CSocketClient::Close() {
  boost::asio::post(io_, [this] { session_.Close(); });
}

void CSocketClient::Abort() {
  boost::asio::post(io_, [this] { session_.Abort(); });
}

void SendConnMove(CSocketClient& client, std::string_view moveText) {
  client.Send(std::string(CONN_OUR_MOVE).append(moveText));
}

void SendConnEnd(CSocketClient& client) { client.Send(std::string(CONN_END)); }
