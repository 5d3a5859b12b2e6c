// The window's settings and the engine's options that the person changes while the game goes
// on.
#include "game_controller.h"

void CGameController::ToggleViewSetting(bool UISettings::*setting) {
  const Step step(*this);
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  setup->ui.*setting = !(setup->ui.*setting);
  Changed({.layout = true});
}

void CGameController::OnSettingsChanged(bool look) {
  const Step step(*this);
  Changed({.look = look});
}

void CGameController::SetEngineOptions(int threads) {
  const Step step(*this);
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup || threads <= 0) return;
  setup->engine.threads = threads;
  engine_.SendOptions();
}
