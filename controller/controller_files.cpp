// New games, game files, positions from text and the set-up, and the actions that wait for
// the engine to stop.
#include <chrono>
#include <ctime>

#include "ascii_space.h"
#include "game_controller.h"
#include "game_texts.h"
#include "lang_mng.h"
#include "program_dir.h"
#include "program_paths.h"
#include "result_codes.h"
#include "setup_manager.h"
#include "single_game_file.h"
#include "split_string_no_case.h"
#include "text_case.h"
#include "text_encoding.h"
#include "xml_game_file.h"

namespace {

// A pasted text longer than this is no position.
constexpr std::size_t MAX_PASTE_LENGTH = 64 * 1024;
constexpr const char* TWO_KINGS_FEN = "5k3/9/9/9/9/9/9/9/9/4K4 w - - 0 1";

// Local date and time as 20151017T213405.
std::string MakeTimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
  return text;
}

// folder/<prefix><stamp>.xml, with "-2", "-3", ... when a save of the same second is there.
std::filesystem::path UniqueStampedPath(const std::filesystem::path& folder, const std::string& prefix) {
  const std::string stem = prefix + MakeTimeStamp();
  std::filesystem::path path = folder / (stem + ".xml");
  std::error_code error;
  for (int n = 2; std::filesystem::exists(path, error); ++n) path = folder / (stem + "-" + std::to_string(n) + ".xml");
  return path;
}

// Removes every occurrence of word, in any letter case.
void EraseAllNoCase(std::string& text, std::string_view word) {
  for (std::size_t i = FindNoCase(text, word); i != std::string::npos; i = FindNoCase(text, word, i))
    text.erase(i, word.size());
}

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension;
}

}  // namespace

void CGameController::RequestEngineStop() { RequestEngineStopForAction({}); }

void CGameController::RequestEngineStopForAction(DeferredAction action) {
  const Step step(*this);
  engine_.StopFor(std::move(action));
}

void CGameController::RunStoppedAction(DeferredAction action) {
  const Step step(*this);
  if (action.prepare && !action.prepare()) {
    // The game stays; an engine that plays a side takes up the game where it stopped.
    engine_.Wake();
    return;
  }
  StoreComment();
  AutoSaveGame();
  ResetForNewGame();
  if (action.apply) action.apply();
  // The thread writes the queued clear-hash line at its next cycle.
  engine_.Wake();
}

void CGameController::ResetForNewGame() {
  engine_.Reset();
  gameOver_ = false;
  doc_.ResetGame();
  marks_ = {};
  arrows_ = NO_ARROWS;
  clocks_ = {};
  orientation_ = StartOrientation(Game().root.position.SideToMove());
  ClearEngineText();
  SetGameTitle({});
  opening_ = {};
  Changed({.board = true,
           .node = true,
           .header = true,
           .newGame = true,
           .opening = true,
           .detailReplaced = true,
           .lineFrom = 0});
}

void CGameController::RefreshAfterPositionLoad() {
  gameOver_ = false;
  doc_.OnPositionShown();
  ShowNodeMarks();
  Changed({.board = true, .node = true, .header = true, .lineFrom = 0});
}

void CGameController::OnNewDocument() {
  const Step step(*this);
  doc_.OnNewDocument();
  // Panes shown while the window was laid out, before the document had its game, fill now.
  Changed({.board = true, .node = true, .header = true, .lineFrom = 0});
}

void CGameController::OnNewGame() {
  const Step step(*this);
  if (RefuseInConnMode()) return;
  RequestEngineStop();
}

void CGameController::OnOpenFile() {
  const Step step(*this);
  if (RefuseWhileThinking() || RefuseInConnMode() || !host_) return;
  if (const std::filesystem::path path = host_->ChooseGameFile(); !path.empty()) OpenFile(path);
}

void CGameController::OpenFile(const std::filesystem::path& path) {
  const std::string extension = LowerExtension(path);
  if (extension.empty()) return;
  auto scratch = std::make_shared<CGameChess>();
  DeferredAction action;
  action.prepare = [this, path, extension, scratch] {
    int result = 0;
    if (extension == "cbl") {
      const IGameHost::CblChoice choice =
          host_ ? host_->ChooseCblGame(path, *scratch) : IGameHost::CblChoice::NoneChosen;
      // A library whose list the person closes without a choice changes nothing.
      if (choice == IGameHost::CblChoice::NoneChosen) return false;
      result = choice == IGameHost::CblChoice::Chosen ? RC_OK : RC_BAD_LIBRARY;
    } else {
      result = LoadSingleGameFile(path, *scratch);
    }
    if (result < 0) {
      ShowMessage(u"App", u"open_fail");
      return false;
    }
    return TakesGameThatSaves(*scratch);
  };
  action.apply = [this, path, extension, scratch] {
    if (extension == "xqf" || extension == "cbl") {
      if (const int length = GetMainLineLength(scratch->root); length > 0) scratch->Forward(length);
    }
    if (const std::string name = path.filename().string(); !name.empty())
      SetGameTitle(WindowTitle::Named(Utf8ToCString(name)));
    ReplaceGame(std::move(*scratch));
  };
  RequestEngineStopForAction(std::move(action));
}

void CGameController::LoadLibraryGame(std::shared_ptr<CGameChess> game, std::string fileName) {
  const Step step(*this);
  if (!game || !TakesGameThatSaves(*game)) return;
  // The engine may be busy: the game goes in place once it has stopped.
  DeferredAction action;
  action.apply = [this, game, fileName] {
    if (!fileName.empty()) SetGameTitle(WindowTitle::Named(Utf8ToCString(fileName)));
    ReplaceGame(std::move(*game));
  };
  RequestEngineStopForAction(std::move(action));
}

bool CGameController::TakesGameThatSaves(const CGameChess& game) {
  // What the program opens it can save again: a game too large for its file is not taken.
  if (XmlGameFitsAFile(game)) return true;
  ShowMessage(u"App", u"open_too_large");
  return false;
}

bool CGameController::SaveGameTo(const std::filesystem::path& path, bool reportFailure) {
  StoreComment();
  if (SaveXmlGame(Game(), path) >= 0) return true;
  if (reportFailure) ShowMessage(u"Mainframe", u"save_failed");
  return false;
}

void CGameController::OnFileSave() {
  const Step step(*this);
  SaveGameTo(UniqueStampedPath(GetProgramDir(), "VqChess_"), true);
}

void CGameController::OnFileSaveAs(const std::filesystem::path& path) {
  const Step step(*this);
  if (!path.empty()) SaveGameTo(path, true);
}

void CGameController::AutoSaveGame() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup || !setup->var.autosave || GetMainLineLength(Game().root) <= 0) return;
  std::error_code error;
  std::filesystem::create_directories(GetAutosaveDir(), error);
  // One box per run: an autosave that keeps failing must not stop every new game with one.
  if (!SaveGameTo(UniqueStampedPath(GetAutosaveDir(), ""), !autosaveFailureReported_)) autosaveFailureReported_ = true;
}

std::string CGameController::OnCopyFen() const { return Game().Current()->position.GetFen(); }

void CGameController::OnPasteFen(const std::u16string& clipboard) {
  const Step step(*this);
  if (RefuseInConnMode()) return;
  const std::u16string_view trimmed = TrimAsciiSpace(std::u16string_view(clipboard));
  if (trimmed.empty()) return;
  std::string text;
  // A text GBK cannot hold, or far longer than any position, is no position.
  if (trimmed.size() > MAX_PASTE_LENGTH || CStringToStd(trimmed, text) < 0 || ToCString(text) != trimmed) {
    ShowMessage(u"Mainframe", u"pos_illegal");
    return;
  }
  EraseAllNoCase(text, "position");
  EraseAllNoCase(text, "fen");
  text = std::string(TrimAsciiSpace(std::string_view(text)));
  if (text.empty()) return;
  auto scratch = std::make_shared<CGameChess>();
  DeferredAction action;
  action.prepare = [this, text, scratch] { return SetPositionFromText(text, *scratch, true); };
  action.apply = [this, scratch] { ReplaceGame(std::move(*scratch)); };
  RequestEngineStopForAction(std::move(action));
}

bool CGameController::SetPositionFromText(const std::string& text, CGameChess& scratch, bool sayWhy) {
  std::vector<std::string> parts;
  if (SplitStringNoCase(text, "moves", parts) == 0) return false;
  // The moves up to the first one that cannot be played stay.
  if (!scratch.LoadUcciLine(text)) {
    if (sayWhy) ShowMessage(u"Mainframe", u"pos_illegal");
    return false;
  }
  return true;
}

std::optional<CPosition> CGameController::SetupStartPosition(SetupSource source) {
  const Step step(*this);
  if (RefuseWhileThinking() || RefuseInConnMode()) return std::nullopt;
  CPosition position;
  if (source == SetupSource::Current)
    position = Game().Current()->position;
  else
    position.SetFen(source == SetupSource::Start ? START_FEN : TWO_KINGS_FEN);
  return position;
}

void CGameController::ReplaceGame(CGameChess&& game) {
  const Step step(*this);
  doc_.Game().ReplaceWith(std::move(game));
  orientation_ = StartOrientation(Game().root.position.SideToMove());
  RefreshAfterPositionLoad();
  ClassifyOpening(true);
}

void CGameController::ApplySetupGame(CGameChess&& game) {
  const Step step(*this);
  StoreComment();
  doc_.Game().ReplaceWith(std::move(game));
  // The set-up keeps the opening names.
  RefreshAfterPositionLoad();
  ClearEngineText();
}

void CGameController::SetHeader(CGameHeader header) {
  const Step step(*this);
  doc_.Game().header = std::move(header);
  Changed({.header = true});
}
