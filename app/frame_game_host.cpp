// What the controller asks of the window: boxes, sounds, timers, the typed comment, the file to
// open, the CBL game list and the score chart.
#include "cbl_library_reading.h"
#include "dlg_cbl_info.h"
#include "dlg_chart_score.h"
#include "dlg_engine_cmd.h"
#include "lang_text.h"
#include "main_frame.h"
#include "program_paths.h"
#include "qt_path.h"
#include "ui_seams.h"
#include "workspace_bar_detail.h"

// Each host request runs on the window directly; boxes and the modal dialogs below are opened
// through Ui(), with the frame as parent.
void CMainFrame::ShowMessage(const std::u16string& text) { ShowAppMessage(this, QStr(text)); }

bool CMainFrame::AskYesNo(const std::u16string& text) { return AskAppYesNo(this, QStr(text)); }

void CMainFrame::PlaySound(const std::filesystem::path& file) { Ui().PlaySound(file); }

void CMainFrame::RunLater(int ms, std::function<void()> task) { Ui().SingleShot(this, ms, std::move(task)); }

// Leaves text untouched and returns false when there is no detail pane or the pane has no edited
// comment to give; otherwise the typed text is converted with toStdString.
bool CMainFrame::TakeEditedComment(std::string& text) {
  QString typed;
  if (!detailPane_ || !detailPane_->TakeEditedComment(typed)) return false;
  text = typed.toStdString();
  return true;
}

std::filesystem::path CMainFrame::ChooseGameFile() {
  const QString filter = FrameText(u"open_filter") +
                         " (*.xml *.xqf *.cbl *.pgn);;Xml files (*.xml);;Xqf files (*.xqf);;Cbl files (*.cbl);;"
                         "Pgn files (*.pgn);;All files (*)";
  return Ui().GetOpenFileName(this, PathToQString(GetLibDir()), filter).toStdString();
}

// Three outcomes: a read that yields no value gives NoneChosen, any code other than RC_OK gives
// Unreadable, and otherwise the list dialog works on scratch and only OK gives Chosen.
IGameHost::CblChoice CMainFrame::ChooseCblGame(const std::filesystem::path& path, CGameChess& scratch) {
  CCblRecords records;
  const std::optional<int> read = ReadCblLibraryShowingProgress(this, path, records);
  if (!read) return CblChoice::NoneChosen;
  if (*read != RC_OK) return CblChoice::Unreadable;
  CDlgCblInfo dialog(records, scratch, this);
  return Ui().RunModal(dialog) == QDialog::Accepted ? CblChoice::Chosen : CblChoice::NoneChosen;
}

// The chart takes points even while hidden; Refresh clears it on a new game.
void CMainFrame::AddScorePoint(int ply, int redScore) { scoreChart_->AddScore(ply, redScore); }

// Replies reach the engine command dialog only while it is open, since OnEngineCommands sets
// engineCommands_ just around its modal run; at any other time they are dropped.
void CMainFrame::ShowEngineReply(const std::u16string& text) {
  if (engineCommands_) engineCommands_->ShowEngineOutput(QStr(text));
}
