/*
 * Runs all socket work on one io_context thread. The constructor binds a free loopback port,
 * queues an accept and starts that thread. Each accepted link becomes the newest one and is read
 * into its received text until an error or StopReading. Test-thread calls read link_ under mutex_
 * and post writes and closes to the io thread. Waits block on changed_, which each accept and each
 * read completion notifies, for at most kWaitLimit.
 */
#include "loopback_peer.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "wait_limit.h"

using boost::asio::ip::tcp;

namespace {
// Port 0 lets the system choose a free port.
const tcp::endpoint kAnyLoopbackPort{boost::asio::ip::address_v4::loopback(), 0};
}  // namespace

LoopbackPeer::LoopbackPeer()
    : work_(io_.get_executor()),
      acceptor_(io_, kAnyLoopbackPort),
      port_(std::to_string(acceptor_.local_endpoint().port())) {
  Accept();
  thread_ = std::thread([this] { io_.run(); });
}

LoopbackPeer::~LoopbackPeer() {
  // Stopping drops the pending handlers, which releases the links they hold, before the thread is
  // joined.
  io_.stop();
  thread_.join();
}

void LoopbackPeer::Accept() {
  auto link = std::make_shared<Link>(io_);
  acceptor_.async_accept(link->socket, [this, link](const boost::system::error_code& error) {
    if (error) return;
    // Each message goes out in its own segment, so that the program may see it in pieces.
    link->socket.set_option(tcp::no_delay(true));
    {
      std::lock_guard lock(mutex_);
      link_ = link;
      ++links_;
      changed_.notify_all();
    }
    Read(link);
    // Accepting again after each link lets the program reconnect, and the newer link replaces
    // link_.
    Accept();
  });
}

void LoopbackPeer::Read(std::shared_ptr<Link> link) {
  link->socket.async_read_some(boost::asio::buffer(link->buffer),
                               [this, link](const boost::system::error_code& error, std::size_t count) {
                                 std::lock_guard lock(mutex_);
                                 if (error)
                                   link->hungUp = true;
                                 else
                                   link->received.append(link->buffer.data(), count);
                                 changed_.notify_all();
                                 // Reading stops on the first error or once StopReading has
                                 // cleared the flag; the read already under way still completes.
                                 if (!error && link->reading) Read(link);
                               });
}

template <typename Pred>
bool LoopbackPeer::Wait(Pred pred) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, kWaitLimit, pred);
}

bool LoopbackPeer::WaitForLinks(int count) {
  return Wait([&] { return links_ >= count; });
}

int LoopbackPeer::Links() {
  std::lock_guard lock(mutex_);
  return links_;
}

void LoopbackPeer::Send(std::string bytes) {
  std::shared_ptr<Link> link;
  {
    std::lock_guard lock(mutex_);
    link = link_;
  }
  if (!link) return;
  // The blocking write runs on the io thread, and its errors are ignored; before any link, Send
  // does nothing.
  boost::asio::post(io_, [link, bytes = std::move(bytes)] {
    boost::system::error_code ignored;
    boost::asio::write(link->socket, boost::asio::buffer(bytes), ignored);
  });
}

void LoopbackPeer::CloseLink() {
  std::shared_ptr<Link> link;
  {
    std::lock_guard lock(mutex_);
    link = link_;
  }
  if (!link) return;
  boost::asio::post(io_, [link] {
    boost::system::error_code ignored;
    link->socket.close(ignored);
  });
}

void LoopbackPeer::StopReading() {
  std::lock_guard lock(mutex_);
  if (link_) link_->reading = false;
}

std::string LoopbackPeer::WaitForReceived(std::size_t count) {
  // The result of the wait is ignored, so after the limit this returns whatever has arrived.
  Wait([&] { return link_ && link_->received.size() >= count; });
  return Received();
}

bool LoopbackPeer::WaitForHangUp() {
  return Wait([&] { return link_ && link_->hungUp; });
}

std::string LoopbackPeer::Received() {
  std::lock_guard lock(mutex_);
  return link_ ? link_->received : std::string();
}

std::string ClosedPort() {
  boost::asio::io_context io;
  tcp::acceptor acceptor(io, kAnyLoopbackPort);
  return std::to_string(acceptor.local_endpoint().port());
}
