// What the settings sheet asks of the running program once it has stored the settings: the
// frame, the view, the engine and the document's opening book. The frame implements it.
#pragma once

#include <string>

#include "engine_switch.h"

class ISettingsHost {
 public:
  virtual ~ISettingsHost() = default;

  // The frame takes the window-size and always-on-top settings.
  virtual void ApplyWindowSizeSetting() = 0;
  // The view takes the board size and lays itself out again: clock panel, side markers,
  // header texts, clocks and side panel shown or hidden, background, view font, then a repaint.
  virtual void RelayoutView() = 0;

  // Switches to the named program of the engine folder as the toolbar's engine list does
  // (CEngineSession::Switch): the engine starts beside the one that runs and is stored, with the
  // thread count and hash size of the settings, once it has answered. Answers what the switch did.
  virtual EngineSwitch SwitchEngine(const std::string& name) = 0;
  // The toolbar's engine list shows the engine of the settings, or the one that starts.
  virtual void SelectConfiguredEngine() = 0;
  // threads becomes the settings' thread count; then the thread count and hash size of the
  // settings go to the engine.
  virtual void SetEngineOptions(int threads) = 0;

  // The status pane of the time control shows the settings.
  virtual void ShowTimeControlPane() = 0;

  // The document opens the book of the settings when book use is on and none is open.
  virtual void OpenBookIfEnabled() = 0;
  // The document's book centre switches to the named book of the book folder: 0, or negative
  // when that book cannot be opened, and the book that was open stays open.
  virtual int ChangeBook(const std::string& name) = 0;
  // The status pane of the book shows the settings.
  virtual void ShowBookPane() = 0;
};
