// What the settings sheet and the engine command dialog ask of the running program,
// answered by the frame, the view, the application and the document.
#pragma once

#include "dlg_engine_cmd.h"
#include "settings_host.h"

class CMainFrame;

class CFrameSettingsHost : public ISettingsHost {
 public:
  explicit CFrameSettingsHost(CMainFrame& frame) : frame_(frame) {}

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
};

class CFrameEngineCommandHost : public IEngineCommandHost {
 public:
  explicit CFrameEngineCommandHost(CMainFrame& frame) : frame_(frame) {}

  bool IsEngineBusy() override;
  // Queued for the engine thread, which writes them while the engine is idle.
  void QueueEngineLines(std::vector<std::string> lines) override;

 private:
  CMainFrame& frame_;
};
