// The connector thread: runs the socket client's I/O service for one connection.
#pragma once

#include <chrono>
#include <stop_token>

#include "conn_thread_param.h"
#include "thread_control.h"

class CThreadConn : public CThreadControl {
 public:
  // How long a stop lets the queued texts go out before it cuts the link.
  static constexpr std::chrono::milliseconds STOP_LIMIT{300};

  ~CThreadConn() override;

  // Ends the thread of an earlier connection, then connects on param, which must outlive
  // the thread. Returns 0.
  int Start(ConnThreadParam& param);
  // Drops a notification that still waits for the frame (no notification comes after this),
  // closes the link once the texts sent before are written, and joins the thread. Returns 0.
  // Not from inside the frame's handling of WM_CONN_NOTIFY.
  int Stop() override;

 private:
  void ConnThreadProc(std::stop_token cancel);
  CAutoResetEvent& EndedEvent() { return (*param_->events)[EVENT_CONN_ENDED]; }

  ConnThreadParam* param_ = nullptr;
  std::stop_source stop_;
};
