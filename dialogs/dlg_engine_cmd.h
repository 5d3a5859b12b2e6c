// Typing raw UCCI commands for the engine, one per line. The lines go to the engine thread,
// which writes them between searches; while the engine thinks or ponders nothing is sent.
#pragma once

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
};

class CDlgEngineCmd : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE_ID = 328;
  static constexpr int COMMANDS_ID = 1094;
  static constexpr int STOP_NEEDED_ID = 1095;
  static constexpr int SEND_ID = 1081;
  static constexpr int OUTPUT_ID = 1096;

  explicit CDlgEngineCmd(IEngineCommandHost& host, QWidget* parent = nullptr);

  // Button 1081: the non-empty lines of the edit, unless the engine is busy.
  void OnSendCommand();

 protected:
  void OnCancel() override { EndCancel(); }

 private:
  IEngineCommandHost& host_;
  QPlainTextEdit* commands_;
  QCheckBox* stopNeeded_;
  QPushButton* send_;
  QPlainTextEdit* output_;
};
