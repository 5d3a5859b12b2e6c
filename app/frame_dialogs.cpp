// The commands that open a window of their own: the save dialog, the clipboard, header,
// position set-up, game library, engine commands, arena, engine match, settings, help and the
// variation board.
#include <QFileInfo>

#include "arena_mode.h"
#include "control_helpers.h"
#include "dlg_aidetail_board.h"
#include "dlg_arena.h"
#include "dlg_engine_cmd.h"
#include "dlg_game_header.h"
#include "dlg_game_lib.h"
#include "dlg_put_game.h"
#include "dlg_start_ai_fight.h"
#include "engine_session.h"
#include "frame_hosts.h"
#include "game_controller.h"
#include "lang_text.h"
#include "main_frame.h"
#include "program_dir.h"
#include "program_paths.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "setup_prop_sheet.h"
#include "ui_seams.h"

void CMainFrame::OnFileSaveAs() {
  const QString filter = FrameText(u"save_filter") + " (*.xml);;All Files (*)";
  const QString path = Ui().GetSaveFileName(this, PathToQString(GetLibDir()), filter, QStringLiteral("xml"));
  if (!path.isEmpty()) controller_.OnFileSaveAs(path.toStdString());
}

void CMainFrame::OnPasteFen() {
  // A clipboard that cannot be read pastes nothing, after the refusal in connection mode.
  CClipboardText clipboard;
  controller_.OnPasteFen(clipboard.PasteFromClipboard() < 0 ? std::u16string() : U16(clipboard.Text()));
}

void CMainFrame::OnEditHeader() {
  CGameHeader header = controller_.Game().header;
  CDlgGameHeader dialog(header, this);
  if (Ui().RunModal(dialog) == QDialog::Accepted) controller_.SetHeader(std::move(header));
}

void CMainFrame::OnSetupFrom(SetupSource source) {
  const std::optional<CPosition> start = controller_.SetupStartPosition(source);
  if (!start) return;
  // The dialog works on a game of its own; the game is replaced only on OK.
  CGameChess game;
  game.header = controller_.Game().header;
  CDlgPutGame dialog(game, *start, controller_.Orientation(), this);
  if (Ui().RunModal(dialog) == QDialog::Accepted) controller_.ApplySetupGame(std::move(game));
}

void CMainFrame::OnOpenGameLibrary() {
  CDlgGameLib dialog(this);
  if (Ui().RunModal(dialog) != QDialog::Accepted) return;
  std::shared_ptr<CGameChess> game = dialog.TakeGame();
  controller_.LoadLibraryGame(std::move(game), dialog.GamePath().filename().string());
}

void CMainFrame::OnEngineCommands() {
  if (controller_.RefuseInConnMode()) return;
  CFrameEngineCommandHost host(engine_);
  CDlgEngineCmd dialog(host, this);
  engineCommands_ = &dialog;
  engine_.ShowReplies(true);
  Ui().RunModal(dialog);
  engine_.ShowReplies(false);
  engineCommands_ = nullptr;
}

void CMainFrame::OnArenaStart() {
  if (controller_.RefuseInConnMode()) return;
  CDlgArena dialog(this);
  if (Ui().RunModal(dialog) == QDialog::Accepted) arena_.OnArenaStart();
}

void CMainFrame::OnEngineMatch() {
  CDlgStartAiFight dialog(this);
  if (Ui().RunModal(dialog) != QDialog::Accepted) return;
  // The match itself is no mode of this program: either answer leaves everything as it is.
  AskAppYesNo(this, QStringLiteral("确定要进入引擎对战模式吗？"));
}

void CMainFrame::OnSettings() {
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  CFrameSettingsHost host(*this, controller_);
  CSetupPropSheet sheet(host, *setup, this);
  Ui().RunModal(sheet);
}

void CMainFrame::OpenHelp() {
  // The help page the build and the install lay in the program folder, in the desktop's browser.
  OpenProgramFile(this, GetProgramDir() / "help.html");
}

void CMainFrame::ShowEngineDetailBoard() {
  if (variationBoard_->isVisible() || !engine_.IsBusy()) return;
  const std::string& line = controller_.GetPvLine();
  if (line.empty()) return;
  variationBoard_->LoadPvLine(line);
  variationBoard_->show();
}
