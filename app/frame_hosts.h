// What the settings sheet and the engine command dialog ask of the running program, answered
// by the frame, the view and the game controller.
#pragma once

#include "dlg_engine_cmd.h"
#include "settings_host.h"

class CGameController;
class CMainFrame;

class CFrameSettingsHost : public ISettingsHost {
 public:
  explicit CFrameSettingsHost(CMainFrame& frame);

  void ApplyWindowSizeSetting() override;
  void RelayoutView() override;
  bool IsEngineBusy() const override;
  int StartEngineByName(const std::string& name) override;
  void SelectConfiguredEngine() override;
  void SendEngineOptions() override;
  void ShowTimeControlPane() override;
  void OpenBookIfEnabled() override;
  int ChangeBook(const std::string& name) override;
  void ShowBookPane() override;

 private:
  CMainFrame& frame_;
  CGameController& controller_;
};

class CFrameEngineCommandHost : public IEngineCommandHost {
 public:
  explicit CFrameEngineCommandHost(CGameController& controller) : controller_(controller) {}

  bool IsEngineBusy() override;
  // Queued for the engine thread, which writes them while the engine is idle.
  void QueueEngineLines(std::vector<std::string> lines) override;
  void StopEngineThenQueue(std::vector<std::string> lines) override;
  std::size_t EngineInputLimit() override;

 private:
  CGameController& controller_;
};
