// What the settings sheet asks of the running program, answered by the frame, the view, the
// application and the document.
#pragma once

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
