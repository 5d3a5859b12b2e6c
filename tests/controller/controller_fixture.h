// A game controller without a window: the document on a temporary program folder, the engine
// session with its request block read by nobody, and a host that records what the controller
// asks of the window. Tests change the game only through the controller's steps.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board_text.h"
#include "game_controller.h"
#include "game_texts.h"
#include "lang_mng.h"
#include "notation.h"
#include "setup_manager.h"
#include "split_text.h"
#include "temp_program_dir.h"
#include "xml_game_file.h"

class FakeGameHost : public IGameHost {
 public:
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::u16string& text) override {
    questions.push_back(text);
    return answerYes;
  }
  void PlaySound(const std::filesystem::path& file) override { sounds.push_back(file.filename().string()); }
  void RunLater(int, std::function<void()> task) override { later.push_back(std::move(task)); }
  bool TakeEditedComment(std::string& text) override {
    if (!typed) return false;
    text = *std::exchange(typed, std::nullopt);
    return true;
  }
  std::filesystem::path ChooseGameFile() override {
    ++filesAsked;
    return std::exchange(chosenFile, {});
  }
  CblChoice ChooseCblGame(const std::filesystem::path&, CGameChess&) override { return CblChoice::NoneChosen; }
  void AddScorePoint(int ply, int redScore) override { points.push_back({ply, redScore}); }
  void ShowEngineReply(const std::u16string& text) override { replies.push_back(text); }
  void Refresh(const ChangeSet& changes) override { refreshes.push_back(changes); }

  // Runs the tasks that wait for a timer, in the order they were asked for.
  void RunLater() {
    while (!later.empty()) {
      auto task = std::move(later.front());
      later.pop_front();
      task();
    }
  }

  bool answerYes = true;
  std::optional<std::string> typed;  // a comment typed and not yet taken
  std::filesystem::path chosenFile;  // the file the person chooses to open next
  int filesAsked = 0;
  std::vector<std::u16string> messages;
  std::vector<std::u16string> questions;
  std::vector<std::string> sounds;
  std::deque<std::function<void()>> later;
  std::vector<std::pair<int, int>> points;
  std::vector<std::u16string> replies;
  std::vector<ChangeSet> refreshes;
};

class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() {
    SetSetupManager(&setup);
    SetGlobalLangMng(&lang);
  }
  ~ControllerTest() override {
    SetGlobalLangMng(nullptr);
    SetSetupManager(nullptr);
  }

  void SetUp() override {
    doc = std::make_unique<CVqUIDoc>([this] { return now; });
    ai.events = std::make_shared<ThreadEvents>();
    engine = std::make_unique<CEngineSession>(ai);
    controller = std::make_unique<CGameController>(*doc, *engine);
    controller->SetHost(&host);
    controller->OnNewDocument();
  }
  void TearDown() override { controller->SetHost(nullptr); }

  static Move M(const char* iccs) { return MoveFromIccs(iccs); }

  // Plays the moves as a person would through the board: a click on the piece, one on its target.
  void Play(const char* moves) {
    std::vector<std::string> split;
    SplitString(moves, " ", split);
    for (const std::string& move : split) {
      controller->OnBoardClick(Sq(std::string_view(move).substr(0, 2)));
      controller->OnBoardClick(Sq(std::string_view(move).substr(2, 2)));
    }
  }
  // A position pasted as the person pastes one: "<fen> [moves ...]", in place once the engine
  // has stopped.
  void Paste(std::string_view text) {
    controller->OnPasteFen(std::u16string(text.begin(), text.end()));
    EngineIdle();
  }
  // A game file opened as the person opens one, in place once the engine has stopped.
  void OpenFile(const std::filesystem::path& path) {
    host.chosenFile = path;
    controller->OnOpenFile();
    EngineIdle();
  }
  // A game opened from a file as the person opens one.
  void Open(const CGameChess& game) {
    const std::filesystem::path path = dir.Path() / "opened.xml";
    ASSERT_GE(SaveXmlGame(game, path), 0);
    OpenFile(path);
  }
  // What the engine thread would do: a best move, an idle after a stop, a chunk of output.
  static ThreadMessage Message(unsigned id, std::uintptr_t wParam = 0, std::string text = {}) {
    return {id, wParam, 0, std::move(text)};
  }
  // The engine's answer to its search of the shown position.
  void EngineMoves(const char* move) {
    engine->OnEngineMessage(Message(WM_ENGINE_BESTMOVE, M(move), GameGetUcciPosition(Game())));
  }
  void EngineIdle() { engine->OnEngineMessage(Message(WM_ENGINE_IDLE)); }
  void EngineSays(std::string chunk) { engine->OnEngineMessage(Message(WM_ENGINE_INFO, 0, std::move(chunk))); }
  void SetEngineState(EngineState state) {
    std::unique_lock lock(ai.lock);
    ai.engineState = state;
  }
  // The engine runs a search of the shown position, as the engine thread records it: a think,
  // or a ponder or an analysis, which the state calls pondering.
  void EngineRuns(SearchKind kind, Move guess = MOVE_NONE) {
    std::unique_lock lock(ai.lock);
    ai.searches.Sent({kind, GameGetUcciPosition(Game()), guess, kind == SearchKind::Think});
    ai.engineState = kind == SearchKind::Think ? EngineState::Thinking : EngineState::Pondering;
  }
  // A new game with moves played and the engine idle.
  void NewGameWith(const char* moves) {
    controller->OnNewGame();
    EngineIdle();
    Play(moves);
  }
  // The side the engine plays and whether it analyses, as the engine thread holds them.
  void SetEngineRole(Color side, bool analysis, std::optional<EngineState> state = std::nullopt) {
    std::unique_lock lock(ai.lock);
    ai.game.engineSide = side;
    ai.game.analysis = analysis;
    if (state) ai.engineState = *state;
  }
  AiGameState Requests() {
    std::shared_lock lock(ai.lock);
    return ai.game;
  }

  const CGameChess& Game() { return controller->Game(); }
  int Plies() { return Game().Current()->state.plyCount; }
  int LineLength() { return GetMainLineLength(Game().root); }
  static std::u16string Text(std::u16string_view section, std::u16string_view key) { return GetLangText(section, key); }

  TempProgramDir dir;
  CSetupManagerEx setup;
  CLangMng lang{dir.Path() / "lang_gb.ini"};
  std::int64_t now = 1'000'000;
  std::unique_ptr<CVqUIDoc> doc;
  AiThreadParam ai;
  std::unique_ptr<CEngineSession> engine;
  std::unique_ptr<CGameController> controller;
  FakeGameHost host;
};
