// One page of the settings sheet: fills its choices, loads the settings into its controls,
// stores them back, and can put the defaults into its controls.
#pragma once

#include <QWidget>

class CVqPropertyPage : public QWidget {
  Q_OBJECT

 public:
  // templateId names the page's form; it becomes the object name ("p<id>").
  explicit CVqPropertyPage(int templateId, QWidget* parent = nullptr);

  // Controls to the settings object.
  virtual void SaveToSettings() = 0;
  // The lists and combo boxes of the page's choices.
  virtual void FillChoices() = 0;
  // The settings object to the controls.
  virtual void LoadFromSettings() = 0;
  // The default values into the controls (not into the settings).
  virtual void RestoreDefaults() = 0;
  // Fills the choices, then loads the settings.
  virtual void OnInitDialog();
};
