// Typing raw UCCI commands for the engine, one per line. The lines go to the engine thread,
// which writes them between searches; while the engine thinks or ponders they are sent only
// when the person lets the engine be stopped first. The engine's replies show in the dialog.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "vq_sub_dlg.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// What the dialog needs of the running program; the frame implements it.
class IEngineCommandHost {
 public:
  virtual ~IEngineCommandHost() = default;
  // True while the engine thinks or ponders (analysis included).
  virtual bool IsEngineBusy() = 0;
  // Hands the lines to the engine thread, which sends them once no search runs.
  virtual void QueueEngineLines(std::vector<std::string> lines) = 0;
  // Stops what the engine does, sends the lines, and lets the engine take up its part again.
  virtual void StopEngineThenQueue(std::vector<std::string> lines) = 0;
  // The most bytes of commands, line ends included, that the engine's input takes at once.
  virtual std::size_t EngineInputLimit() = 0;
};

class CDlgEngineCmd : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE_ID = 328;
  static constexpr int COMMANDS_ID = 1094;
  static constexpr int STOP_NEEDED_ID = 1095;
  static constexpr int SEND_ID = 1081;
  static constexpr int OUTPUT_ID = 1096;
  // The output box keeps the newest lines, this many at most, and goes on a longer line in
  // a new one past this many characters.
  static constexpr int OUTPUT_LINES = 1000;
  static constexpr int OUTPUT_LINE_CHARACTERS = 1000;

  explicit CDlgEngineCmd(IEngineCommandHost& host, QWidget* parent = nullptr);

  // Button 1081: the non-empty lines of the edit; while the engine is busy only with box 1095
  // ticked.
  void OnSendCommand();
  // A reply of the engine, added to the output box.
  void ShowEngineOutput(const QString& text);

 protected:
  void OnCancel() override { EndCancel(); }

 private:
  IEngineCommandHost& host_;
  QPlainTextEdit* commands_;
  QCheckBox* stopNeeded_;
  QPushButton* send_;
  QPlainTextEdit* output_;
};
