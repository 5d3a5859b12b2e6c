// A connector stand-in: a TCP server on 127.0.0.1 with an ephemeral port that takes the
// program's links one after the other, records what the newest link receives and writes
// what a test hands it.
#pragma once

#include <array>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class LoopbackPeer {
 public:
  LoopbackPeer();
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  std::string Port() const { return port_; }
  // Waits until the program has made `count` links in all; false after kWaitLimit.
  bool WaitForLinks(int count);
  // The links the program has made so far.
  int Links();
  // Writes bytes on the newest link in one write.
  void Send(std::string bytes);
  // Closes the newest link from this side.
  void CloseLink();
  // Reads nothing more on the newest link after the read under way, as a hung connector.
  void StopReading();
  // Waits until the newest link has received at least `count` bytes, or the limit has
  // passed, and returns what it has received.
  std::string WaitForReceived(std::size_t count);
  // Waits until the program has closed the newest link; false after kWaitLimit.
  bool WaitForHangUp();
  // What the newest link has received so far.
  std::string Received();

 private:
  struct Link {
    explicit Link(boost::asio::io_context& io) : socket(io) {}
    boost::asio::ip::tcp::socket socket;
    std::array<char, 4096> buffer{};
    std::string received;
    bool hungUp = false;
    bool reading = true;
  };

  void Accept();
  void Read(std::shared_ptr<Link> link);
  // Waits until pred holds under the lock; false after kWaitLimit.
  template <typename Pred>
  bool Wait(Pred pred);

  boost::asio::io_context io_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::string port_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::shared_ptr<Link> link_;
  int links_ = 0;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on: bound once to find a free one, then let go.
std::string ClosedPort();
