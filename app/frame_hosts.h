// What the settings sheet and the engine command dialog ask of the running program, answered
// by the frame, the game controller and the engine session.
#pragma once

#include "dlg_engine_cmd.h"
#include "settings_host.h"

class CEngineSession;
class CGameController;
class CMainFrame;

class CFrameSettingsHost : public ISettingsHost {
 public:
  CFrameSettingsHost(CMainFrame& frame, CGameController& controller) : frame_(frame), controller_(controller) {}

  void ApplyWindowSizeSetting() override;
  void RelayoutView() override;
  EngineSwitch SwitchEngine(const std::string& name) override;
  void SelectConfiguredEngine() override;
  void SetEngineOptions(int threads) override;
  void ShowTimeControlPane() override;
  void OpenBookIfEnabled() override;
  int ChangeBook(const std::string& name) override;
  void ShowBookPane() override;

 private:
  // The window shows the settings as they are now: its panes, its lists and its title.
  void ShowSettings();

  CMainFrame& frame_;
  CGameController& controller_;
};

class CFrameEngineCommandHost : public IEngineCommandHost {
 public:
  explicit CFrameEngineCommandHost(CEngineSession& engine) : engine_(engine) {}

  bool IsEngineBusy() override;
  // Queued for the engine thread, which writes them while the engine is idle.
  void QueueEngineLines(std::vector<std::string> lines) override;
  void StopEngineThenQueue(std::vector<std::string> lines) override;
  std::size_t EngineInputLimit() override;

 private:
  CEngineSession& engine_;
};
