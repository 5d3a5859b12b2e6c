// Messages from the worker threads to the main frame, and the frame's side that receives them.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

inline constexpr unsigned WM_USER = 0x0400;
inline constexpr unsigned WM_ENGINE_UCCIOK = WM_USER + 151;    // text: the engine's answer to "ucci"
inline constexpr unsigned WM_ENGINE_BESTMOVE = WM_USER + 152;  // wParam: the best Move; text: the position it answers
inline constexpr unsigned WM_ENGINE_INFO = WM_USER + 153;      // text: the chunk of engine output
inline constexpr unsigned WM_ENGINE_IDLE = WM_USER + 154;
// The engine has ended or stopped answering: the engine state stays exited until another engine
// starts.
inline constexpr unsigned WM_ENGINE_EXITED = WM_USER + 155;
// The engine state has changed: a search went out, a ponder became a think, a stop completed,
// or another engine took over.
inline constexpr unsigned WM_ENGINE_STATE = WM_USER + 156;
// A switch to another engine has ended; wParam: 1 when the engine was taken, 0 when refused.
inline constexpr unsigned WM_ENGINE_SWITCHED = WM_USER + 157;
inline constexpr unsigned WM_CONN_NOTIFY = WM_USER + 500;  // wParam: a ConnNotice; text: the message

// What a connector notification says.
enum class ConnNotice : std::uintptr_t {
  Failed = 0,    // no connection on either port
  Received = 1,  // a message came; it is the text
  Lost = 2,      // a connection that was open has closed
};

// One message; it carries its own text, so nothing is shared with the sender.
struct ThreadMessage {
  unsigned id = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::string text;
};

// The main frame as the worker threads see it. SendMessage returns once the frame has
// handled the message.
class IThreadMessageSink {
 public:
  virtual ~IThreadMessageSink() = default;
  virtual void SendMessage(ThreadMessage message) = 0;
  // As SendMessage, but a sender that waits for the frame gives up once cancel is requested:
  // the message is then handled in full or not at all. A sink that handles the message on the
  // sender's own thread has nothing to give up.
  virtual void SendMessageCancellable(std::stop_token cancel, ThreadMessage message) {
    if (!cancel.stop_requested()) SendMessage(std::move(message));
  }
};
