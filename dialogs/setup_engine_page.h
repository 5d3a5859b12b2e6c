// The engine page of the settings sheet: the engine program, its thread count and hash size,
// and a five-step strength slider that writes a time-control preset.
#pragma once

#include <string>

#include "engine_switch.h"
#include "vq_property_page.h"

class CSetupManagerEx;
class CSetupTimelimitPage;
class ISettingsHost;
class QComboBox;
class QLineEdit;
class QSlider;

class CSetupEnginePage : public CVqPropertyPage {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE = 324;

  CSetupEnginePage(CSetupManagerEx& setup, ISettingsHost& host, CSetupTimelimitPage& timelimit,
                   QWidget* parent = nullptr);

  // Notes a newly chosen engine, and stores the strength preset once per move of the slider
  // (and reloads the time-limit page) and the hash size once the options were edited; the
  // thread count goes through the host (ISettingsHost::SetEngineOptions).
  void SaveToSettings() override;
  void FillChoices() override;
  void LoadFromSettings() override;
  // Engine "vqchess", 2 threads, 256 MB; the slider stays.
  void RestoreDefaults() override;
  void OnInitDialog() override;

  // 128 and 256, then 512 doubled while below the machine's memory in MB and below 262144.
  void FillHashSizes();
  // The thread count, when it is to be stored; a failure shows its message and focuses the edit.
  bool Validate();
  // Switches to the newly chosen engine, and answers what the switch did; unless the engine
  // starts, the page then shows the engine that runs.
  EngineSwitch ApplyEngineSwitch();

  bool EngineChanged() const { return engineChanged_; }
  bool OptionsChanged() const { return optionsChanged_; }
  // The thread count typed, -1 for a text that is no number.
  int Threads() const;

 private:
  CSetupManagerEx& setup_;
  ISettingsHost& host_;
  CSetupTimelimitPage& timelimit_;
  bool engineChanged_ = false;
  bool optionsChanged_ = false;
  bool strengthMoved_ = false;
  QComboBox* engines_;
  QLineEdit* threads_;
  QComboBox* hashSizes_;
  QSlider* strength_;
};
