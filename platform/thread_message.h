// Messages from the worker threads to the main frame, and the frame's side that receives them.
#pragma once

#include <cstdint>
#include <stop_token>

inline constexpr unsigned WM_USER = 0x0400;
inline constexpr unsigned WM_ENGINE_UCCIOK = WM_USER + 151;
inline constexpr unsigned WM_ENGINE_BESTMOVE = WM_USER + 152;  // wParam: the best Move
inline constexpr unsigned WM_ENGINE_INFO = WM_USER + 153;      // the chunk waits in the output buffer
inline constexpr unsigned WM_ENGINE_IDLE = WM_USER + 154;
// The engine has ended or stopped answering: the engine state stays exited until another engine
// starts. Also sent when a switch of engines lost a search; the state is then idle.
inline constexpr unsigned WM_ENGINE_EXITED = WM_USER + 155;
inline constexpr unsigned WM_CONN_NOTIFY = WM_USER + 500;  // wParam: 0 failed, 1 a message waits

// The main frame as the worker threads see it. SendMessage returns once the frame has
// handled the message, so whatever the message points to stays put meanwhile.
class IThreadMessageSink {
 public:
  virtual ~IThreadMessageSink() = default;
  virtual void SendMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) = 0;
  // As SendMessage, but a sender that waits for the frame gives up once cancel is requested:
  // the message is then handled in full or not at all. A sink that handles the message on the
  // sender's own thread has nothing to give up.
  virtual void SendMessageCancellable(std::stop_token cancel, unsigned message, std::uintptr_t wParam = 0,
                                      std::intptr_t lParam = 0) {
    if (!cancel.stop_requested()) SendMessage(message, wParam, lParam);
  }
};
