// The messages of the worker threads.
#include "main_frame.h"
#include "thread_message.h"

void CMainFrame::HandleThreadMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  switch (message) {
    case WM_ENGINE_UCCIOK:
      OnEngineUcciOk();
      break;
    case WM_ENGINE_BESTMOVE:
      // A bestmove message carries the move in wParam.
      OnEngineMove(static_cast<Move>(wParam));
      break;
    case WM_ENGINE_INFO:
      OnEngineInfo();
      break;
    case WM_ENGINE_IDLE:
      OnEngineStoppedRefresh();
      break;
    case WM_ENGINE_EXITED:
      OnEngineExited();
      break;
    case WM_CONN_NOTIFY:
      OnConnMessage(static_cast<int>(wParam));
      break;
    default:
      break;
  }
  // Commands refresh after every message, unknown ones included.
  commands_.Refresh();
}
