#include "frame_hosts.h"

#include <mutex>

#include "main_frame.h"
#include "result_codes.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"

void CFrameSettingsHost::ApplyWindowSizeSetting() { frame_.ApplyWindowSizeSetting(); }

void CFrameSettingsHost::RelayoutView() {
  frame_.View()->ApplyInterfaceSettings();
  frame_.UpdateMinimumSize();
}

bool CFrameSettingsHost::IsEngineBusy() const { return frame_.App().IsEngineBusy(); }

int CFrameSettingsHost::StartEngineByName(const std::string& name) { return frame_.StartEngine(name); }

void CFrameSettingsHost::SelectConfiguredEngine() { frame_.SelectConfiguredEngine(); }

void CFrameSettingsHost::SendEngineOptions() { frame_.App().SendEngineOptions(); }

void CFrameSettingsHost::ShowTimeControlPane() { frame_.ShowTimeControlPane(); }

void CFrameSettingsHost::OpenBookIfEnabled() {
  frame_.Doc().OpenBookIfEnabled();
  frame_.RefreshBook();
}

int CFrameSettingsHost::ChangeBook(const std::string& name) {
  COpenbookCenter* book = frame_.Doc().BookCenter();
  if (!book) return RC_MISSING_OBJECT;
  const int result = book->ChangeBook(name);
  frame_.RefreshBook();
  return result;
}

void CFrameSettingsHost::ShowBookPane() { frame_.ShowBookPane(); }

bool CFrameEngineCommandHost::IsEngineBusy() { return frame_.App().IsEngineBusy(); }

void CFrameEngineCommandHost::QueueEngineLines(std::vector<std::string> lines) {
  AiThreadParam& param = frame_.App().AiParam();
  {
    std::unique_lock lock(param.lock);
    param.queuedLines.insert(param.queuedLines.end(), std::make_move_iterator(lines.begin()),
                             std::make_move_iterator(lines.end()));
  }
  frame_.App().WakeEngineThread();
}
