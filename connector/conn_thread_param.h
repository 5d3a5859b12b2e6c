// The block the connector thread runs on; the frame fills it when connection mode starts.
#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>

#include "socket_client.h"
#include "thread_events.h"
#include "thread_message.h"

struct ConnThreadParam {
  IThreadMessageSink* mainWindow = nullptr;
  unsigned notifyMessage = WM_CONN_NOTIFY;
  std::shared_ptr<ThreadEvents> events;
  // Made once at program start and run again by each connection.
  std::shared_ptr<boost::asio::io_context> ioService;
  std::shared_ptr<CSocketClient> socketClient;  // made on ioService
};
