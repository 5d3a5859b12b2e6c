// The messages of the worker threads.
#include "main_frame.h"
#include "thread_message.h"

void CMainFrame::HandleThreadMessage(unsigned message, std::uintptr_t, std::intptr_t) {
  switch (message) {
    case WM_ENGINE_UCCIOK:
    case WM_ENGINE_IDLE:
    case WM_ENGINE_EXITED:
      ShowEngineStatePane();
      break;
    default:
      break;
  }
  commands_.Refresh();
}
