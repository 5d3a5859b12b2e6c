#include "frame_hosts.h"

#include "game_controller.h"
#include "main_frame.h"
#include "result_codes.h"
#include "vq_ui_view.h"

CFrameSettingsHost::CFrameSettingsHost(CMainFrame& frame) : frame_(frame), controller_(frame.Controller()) {}

void CFrameSettingsHost::ApplyWindowSizeSetting() { frame_.ApplyWindowSizeSetting(); }

void CFrameSettingsHost::RelayoutView() { frame_.View()->ApplyInterfaceSettings(); }

bool CFrameSettingsHost::IsEngineBusy() const { return controller_.IsEngineBusy(); }

int CFrameSettingsHost::StartEngineByName(const std::string& name) { return controller_.StartEngineByName(name); }

void CFrameSettingsHost::SelectConfiguredEngine() { frame_.SelectConfiguredEngine(); }

void CFrameSettingsHost::SendEngineOptions() {
  controller_.SendEngineOptions();
  // The toolbar's thread list shows the count the engine now has.
  frame_.SelectConfiguredEngine();
}

void CFrameSettingsHost::ShowTimeControlPane() { frame_.ShowStatusPanes(); }

void CFrameSettingsHost::OpenBookIfEnabled() { controller_.RefreshBook(); }

int CFrameSettingsHost::ChangeBook(const std::string& name) {
  COpenbookCenter* book = controller_.Doc().BookCenter();
  if (!book) return RC_MISSING_OBJECT;
  const int result = book->ChangeBook(name);
  controller_.RefreshBook();
  return result;
}

void CFrameSettingsHost::ShowBookPane() { frame_.ShowStatusPanes(); }

bool CFrameEngineCommandHost::IsEngineBusy() { return controller_.IsEngineBusy(); }

void CFrameEngineCommandHost::QueueEngineLines(std::vector<std::string> lines) {
  controller_.QueueEngineLines(std::move(lines));
}

void CFrameEngineCommandHost::StopEngineThenQueue(std::vector<std::string> lines) {
  controller_.StopEngineThenQueue(std::move(lines));
}

std::size_t CFrameEngineCommandHost::EngineInputLimit() { return controller_.EngineInputLimit(); }
