// The status bar panes: side to move, engine state, time control and book.
#include "lang_text.h"
#include "main_frame.h"
#include "setup_manager.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"

namespace {
// Looks the key up in the "Mainframe" section of the language texts, so every pane follows the
// chosen language.
QString FrameText(const char16_t* key) { return LangText(u"Mainframe", key); }
}  // namespace

// Refreshes panes 0 to 3 in order; each can also be refreshed alone when only its state changes.
void CMainFrame::ShowStatusPanes() {
  ShowTurnPane();
  ShowEngineStatePane();
  ShowTimeControlPane();
  ShowBookPane();
}

void CMainFrame::ShowTurnPane() {
  const bool black = doc_.Game().Current()->position.SideToMove() == BLACK;
  SetStatusPane(0, FrameText(black ? u"black_turn" : u"white_turn"));
}

void CMainFrame::ShowEngineStatePane() {
  SetStatusPane(1, FrameText(app_.IsEngineBusy() ? u"ai_working" : u"ai_stopped") + " ");
}

// Writes the stopped text without asking the app whether the engine is busy, in the same form as
// ShowEngineStatePane, trailing space included.
void CMainFrame::ShowEngineStoppedPane() { SetStatusPane(1, FrameText(u"ai_stopped") + " "); }

void CMainFrame::ShowTimeControlPane() {
  const CSetupManagerEx* setup = GetSetupManager();
  // With no setup manager, the time pane keeps whatever it showed before.
  if (!setup) return;
  const auto& t = setup->timelimit;
  // Per-move mode shows the seconds and depth from td; any other mode shows the minutes and added
  // seconds from ps.
  if (t.mode == TIME_PER_MOVE)
    SetStatusPane(2, FrameText(u"step_time") + QString::number(t.td.sec) + " " + FrameText(u"step_depth") +
                         QString::number(t.td.depth));
  else
    SetStatusPane(2, FrameText(u"game_time") + QString::number(t.ps.minu) + " " + FrameText(u"plus_sec") +
                         QString::number(t.ps.plusec));
}

void CMainFrame::ShowBookPane() {
  const CSetupManagerEx* setup = GetSetupManager();
  // A missing setup manager reads as the book not being used.
  SetStatusPane(3, FrameText(setup && setup->openbook.use ? u"use_ob" : u"notuse_ob"));
}
