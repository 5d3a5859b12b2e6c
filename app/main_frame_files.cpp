// New games, game files, FEN copy and paste, and the actions that wait for the engine to stop.
#include <QDateTime>
#include <QFileInfo>

#include <memory>
#include <mutex>

#include "ascii_space.h"
#include "cbl_library.h"
#include "control_helpers.h"
#include "dlg_cbl_info.h"
#include "game_texts.h"
#include "lang_text.h"
#include "main_frame.h"
#include "program_dir.h"
#include "program_paths.h"
#include "qt_path.h"
#include "result_codes.h"
#include "setup_manager.h"
#include "single_game_file.h"
#include "split_string_no_case.h"
#include "text_case.h"
#include "text_encoding.h"
#include "ucci_commands.h"
#include "ui_seams.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"
#include "xml_game_file.h"

namespace {

// A pasted text longer than this is no position.
constexpr qsizetype MAX_PASTE_LENGTH = 64 * 1024;
// The user closed the CBL game list without choosing a game.
constexpr int CBL_CANCELLED = -500;

QString FrameText(const char16_t* key) { return LangText(u"Mainframe", key); }

// Local date and time as 20151017T213405.
std::string MakeTimeStamp() {
  // The 'T' is quoted so Qt prints it literally between the date and the time.
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toStdString();
}

// folder/<prefix><stamp>.xml, with "-2", "-3", ... when a save of the same second is there.
std::filesystem::path UniqueStampedPath(const std::filesystem::path& folder, const std::string& prefix) {
  const std::string stem = prefix + MakeTimeStamp();
  std::filesystem::path path = folder / (stem + ".xml");
  std::error_code error;
  // The error_code overload keeps exists from throwing; an error counts as a free name. For
  // example, if VqChess_20151017T213405.xml exists, "-2" is tried, then "-3".
  for (int n = 2; std::filesystem::exists(path, error); ++n) path = folder / (stem + "-" + std::to_string(n) + ".xml");
  return path;
}

// Removes every occurrence of word, in any letter case.
void EraseAllNoCase(std::string& text, std::string_view word) {
  // The search resumes at the erase point, because the text after the removed word has shifted
  // down to index i.
  for (std::size_t i = FindNoCase(text, word); i != std::string::npos; i = FindNoCase(text, word, i))
    text.erase(i, word.size());
}

}  // namespace

// An empty action means a plain new game once the engine has stopped.
void CMainFrame::RequestEngineStop() { RequestEngineStopForAction({}); }

void CMainFrame::RequestEngineStopForAction(DeferredAction action) {
  // A later request replaces any action still waiting, so only the newest one runs.
  deferredAction_ = std::move(action);
  // resetPending_ marks that the next idle message should run the reset and the action.
  resetPending_ = true;
  (*app_.AiParam().events)[EVENT_AI_STOPPED].Reset();
  {
    std::unique_lock lock(app_.AiParam().lock);
    // The stop request and notify are set together under the unique lock; the wake follows after
    // the lock is released.
    app_.AiParam().game.stopRequest = true;
    app_.AiParam().notify = true;
  }
  app_.WakeEngineThread();
}

void CMainFrame::OnEngineStoppedRefresh() {
  // One reset per stop that asked for one; the action is taken out before it runs.
  if (!resetPending_) return;
  resetPending_ = false;
  DeferredAction action = std::move(deferredAction_);
  deferredAction_ = {};
  // A prepare that fails, such as a cancelled CBL list or an unreadable file, leaves the current
  // game and title untouched.
  if (action.prepare && !action.prepare()) {
    // The game stays; an engine that plays a side takes up the game where it stopped.
    WakeEngine();
    return;
  }
  // The comment is stored and the game autosaved before the reset discards them.
  StoreComment();
  AutoSaveGame();
  ResetForNewGame();
  RefreshAfterReset();
  setWindowTitle(GetNewGameTitle());
  // apply runs on the freshly reset document, so the loaded game replaces an empty one.
  if (action.apply) action.apply();
  // The thread writes the queued clear-hash line at its next cycle.
  WakeEngine();
}

void CMainFrame::ResetForNewGame() {
  {
    AiThreadParam& param = app_.AiParam();
    std::unique_lock lock(param.lock);
    param.expectedReply = MOVE_NONE;
    // Resetting the whole request clears engine side, analysis, ponder and pending requests, and a
    // hash clear is queued for the engine.
    param.game = AiGameState{};
    param.queuedLines.clear();
    param.queuedLines.push_back(BuildSetOptionCommand(SETOPTION_CLEAR_HASH, 0));
    // Zeroing the buffer makes sure no stale text from the previous game is read by ReadChunk.
    param.outputBuffer.fill('\0');
  }
  gameOver_ = false;
  doc_.ResetGame();
}

void CMainFrame::RefreshAfterReset() {
  view_->ResetView();
  ShowStatusPanes();
  ClearDetailPane();
  ShowComment();
  RefillBookList();
  emit scoreChartCleared();
  commands_.Refresh();
}

void CMainFrame::RefreshAfterPositionLoad() {
  CGameChess& game = doc_.Game();
  gameOver_ = false;
  doc_.OnPositionShown();
  view_->RefreshBoardAfterBrowse();
  // The board is flipped (orientation 3) when Black moves first from the root, and normal (0)
  // otherwise.
  view_->orientation = game.root.position.SideToMove() == BLACK ? 3 : 0;
  view_->FillMoveListFromRoot();
  view_->SelectMoveLine(MoveLineOfCurrentNode());
  view_->ShowOpeningName(true);
  view_->ShowHeader();
  ShowComment();
  ShowStatusPanes();
  RefillBookList();
  commands_.Refresh();
}

void CMainFrame::OnNewGame() {
  if (RefuseInConnMode()) return;
  // The new game itself happens in OnEngineStoppedRefresh once the engine has stopped.
  RequestEngineStop();
}

void CMainFrame::OpenFileDialog() {
  if (RefuseWhileThinking() || RefuseInConnMode()) return;
  const QString filter = LangText(u"Mainframe", u"open_filter") +
                         " (*.xml *.xqf *.cbl *.pgn);;Xml files (*.xml);;Xqf files (*.xqf);;Cbl files (*.cbl);;"
                         "Pgn files (*.pgn);;All files (*)";
  const QString path = Ui().GetOpenFileName(this, PathToQString(GetLibDir()), filter);
  // A name with no extension is ignored, because the reader is chosen by extension.
  if (path.isEmpty() || QFileInfo(path).suffix().isEmpty()) return;
  OpenFile(path);
}

void CMainFrame::OpenFile(const QString& path) {
  // Lower-casing lets ".CBL" and ".cbl" take the same path.
  const std::string extension = QFileInfo(path).suffix().toLower().toStdString();
  const std::filesystem::path file = path.toStdString();
  auto scratch = std::make_shared<CGameChess>();
  DeferredAction action;
  action.prepare = [this, file, extension, scratch] {
    // CBL_CANCELLED is a quiet refusal; any other negative result brings the open-failure message.
    const int result = extension == "cbl" ? OpenCblFile(file, *scratch) : LoadSingleGameFile(file, *scratch);
    if (result == CBL_CANCELLED) return false;
    if (result < 0) {
      ShowAppMessage(this, LangText(u"App", u"open_fail"));
      return false;
    }
    return true;
  };
  action.apply = [this, file, extension, scratch] {
    CGameChess& game = doc_.Game();
    game.ReplaceWith(std::move(*scratch));
    if (extension == "xqf" || extension == "cbl") {
      // XQF and CBL games open at the end of their main line; with a 40-move main line,
      // Forward(40) is called.
      if (const int length = GetMainLineLength(game.root); length > 0) game.Forward(length);
    }
    if (const std::string name = file.filename().string(); !name.empty())
      SetTitleSuffix(QString::fromStdString(name), true);
    RefreshAfterPositionLoad();
  };
  RequestEngineStopForAction(std::move(action));
}

int CMainFrame::OpenCblFile(const std::filesystem::path& path, CGameChess& scratch) {
  std::string body;
  if (const int result = ReadCblBody(path, body); result != RC_OK) return result;
  CDlgCblInfo dialog(body, scratch, this);
  // A read error code is passed straight through, accepting gives 0, and closing the list gives
  // CBL_CANCELLED.
  return Ui().RunModal(dialog) == QDialog::Accepted ? 0 : CBL_CANCELLED;
}

bool CMainFrame::SaveGameTo(const std::filesystem::path& path, bool reportFailure) {
  StoreComment();
  if (SaveXmlGame(doc_.Game(), path) >= 0) return true;
  if (reportFailure) ShowAppMessage(this, FrameText(u"save_failed"));
  return false;
}

// The timestamped name never overwrites an earlier save.
void CMainFrame::OnFileSave() { SaveGameTo(UniqueStampedPath(GetProgramDir(), "VqChess_"), true); }

void CMainFrame::OnFileSaveAs() {
  const QString filter = FrameText(u"save_filter") + " (*.xml);;All Files (*)";
  QString path = Ui().GetSaveFileName(this, PathToQString(GetLibDir()), filter);
  if (path.isEmpty()) return;
  // Without a suffix, ".xml" is added.
  if (QFileInfo(path).suffix().isEmpty()) path += ".xml";
  SaveGameTo(path.toStdString(), true);
}

void CMainFrame::AutoSaveGame() {
  const CSetupManagerEx* setup = GetSetupManager();
  // There is no autosave without the setting, or for a game whose main line has no moves.
  if (!setup || !setup->var.autosave || GetMainLineLength(doc_.Game().root) <= 0) return;
  std::error_code error;
  // Directory errors are not checked here; a resulting save failure surfaces through SaveGameTo.
  std::filesystem::create_directories(GetAutosaveDir(), error);
  // One box per run: an autosave that keeps failing must not stop every new game with one.
  if (!SaveGameTo(UniqueStampedPath(GetAutosaveDir(), ""), !autosaveFailureReported_))
    autosaveFailureReported_ = true;
}

void CMainFrame::OnCopyFen() {
  const std::string fen = doc_.Game().Current()->position.GetFen();
  if (!fen.empty()) CClipboardText(QString::fromStdString(fen)).CopyToClipboard();
}

void CMainFrame::OnPasteFen() {
  if (RefuseInConnMode()) return;
  CClipboardText clipboard;
  if (clipboard.PasteFromClipboard() < 0) return;
  const QString trimmed = clipboard.Text().trimmed();
  if (trimmed.isEmpty()) return;
  std::string text;
  // A text GBK cannot hold, or far longer than any position, is no position.
  if (trimmed.size() > MAX_PASTE_LENGTH || CStringToStd(U16(trimmed), text) < 0 ||
      ToCString(text) != U16(trimmed)) {
    ShowAppMessage(this, FrameText(u"pos_illegal"));
    return;
  }
  // The keywords are stripped in any case. "position fen <FEN> moves h2e2" becomes "  <FEN> moves
  // h2e2" before trimming.
  EraseAllNoCase(text, "position");
  EraseAllNoCase(text, "fen");
  text = std::string(TrimAsciiSpace(std::string_view(text)));
  if (text.empty()) return;
  auto scratch = std::make_shared<CGameChess>();
  DeferredAction action;
  action.prepare = [this, text, scratch] { return SetPositionFromText(text, *scratch); };
  action.apply = [this, scratch] {
    doc_.Game().ReplaceWith(std::move(*scratch));
    RefreshAfterPositionLoad();
  };
  RequestEngineStopForAction(std::move(action));
}

bool CMainFrame::SetPositionFromText(const std::string& text, CGameChess& scratch) {
  std::vector<std::string> parts;
  // A split count of zero rejects the text without any message.
  if (SplitStringNoCase(text, "moves", parts) == 0) return false;
  // The moves up to the first one that cannot be played stay.
  if (!scratch.LoadUcciLine(text)) {
    // Only a line that will not load brings the illegal-position message.
    ShowAppMessage(this, FrameText(u"pos_illegal"));
    return false;
  }
  return true;
}
