#include "thread_conn.h"

CThreadConn::~CThreadConn() { Stop(); }

int CThreadConn::Start(ConnThreadParam& param) {
  Stop();
  param_ = &param;
  stop_ = std::stop_source();
  EndedEvent().Reset();
  Launch([this, cancel = stop_.get_token()] { ConnThreadProc(cancel); });
  return 0;
}

int CThreadConn::Stop() {
  if (GetState() == THREAD_RUNNING && !IsStopped()) {
    stop_.request_stop();
    CSocketClient& client = *param_->socketClient;
    client.Close();
    if (!EndedEvent().Wait(STOP_LIMIT)) client.Abort();
  }
  Join();
  return 0;
}

void CThreadConn::ConnThreadProc(std::stop_token cancel) {
  boost::asio::io_context& io = *param_->ioService;
  CSocketClient& client = *param_->socketClient;
  client.SetNotify(param_->mainWindow, param_->notifyMessage, std::move(cancel));
  // Sends and closes handed over after the last connection had ended meet a closed link
  // here and do nothing, instead of reaching the new one.
  io.restart();
  io.poll();
  io.restart();
  client.Start(CONN_HOST);
  io.run();
  EndedEvent().Set();
}
