/*
 * Forwards what the settings sheet and the engine command dialog ask to whoever answers it: the
 * window size to the frame, engine, thread and book changes to the game controller, and raw engine
 * lines to the engine session. Requests that only want the window to show the settings again all
 * become the controller's settings refresh without relayout, while RelayoutView asks for it with
 * relayout.
 */
#include "frame_hosts.h"

#include "engine_session.h"
#include "game_controller.h"
#include "main_frame.h"

void CFrameSettingsHost::ApplyWindowSizeSetting() { frame_.ApplyWindowSizeSetting(); }

void CFrameSettingsHost::RelayoutView() { controller_.OnSettingsChanged(true); }

EngineSwitch CFrameSettingsHost::SwitchEngine(const std::string& name) { return controller_.SwitchEngine(name); }

void CFrameSettingsHost::ShowSettings() { controller_.OnSettingsChanged(false); }

// SelectConfiguredEngine, ShowTimeControlPane and ShowBookPane all share this one refresh, because
// the frame's Refresh reselects the configured engine and rewrites the status panes each time.
void CFrameSettingsHost::SelectConfiguredEngine() { ShowSettings(); }

void CFrameSettingsHost::SetEngineOptions(int threads) { controller_.SetEngineOptions(threads); }

void CFrameSettingsHost::ShowTimeControlPane() { ShowSettings(); }

void CFrameSettingsHost::OpenBookIfEnabled() { controller_.RefreshBook(); }

int CFrameSettingsHost::ChangeBook(const std::string& name) { return controller_.ChangeBook(name); }

void CFrameSettingsHost::ShowBookPane() { ShowSettings(); }

bool CFrameEngineCommandHost::IsEngineBusy() { return engine_.IsBusy(); }

// The lines are moved on as they are; the session decides when they are written.
void CFrameEngineCommandHost::QueueEngineLines(std::vector<std::string> lines) { engine_.QueueLines(std::move(lines)); }

void CFrameEngineCommandHost::StopEngineThenQueue(std::vector<std::string> lines) {
  engine_.StopThenQueue(std::move(lines));
}

std::size_t CFrameEngineCommandHost::EngineInputLimit() { return engine_.InputLimit(); }
