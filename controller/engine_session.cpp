/*
 * Drives the engine thread from the window thread through the shared AiThreadParam. Every command
 * changes it under its lock and, when it needs to, counts a wake and sets the wake event.
 * OnEngineMessage sends the thread's posted messages on to events_. stopFor_ holds what to do once
 * a stop completes: nothing, a Pause, or a DeferredAction, and OnStopCompleted takes it out and
 * acts on it. Switching engines happens in two steps: Switch starts the process and records
 * starting_, and OnSwitchEnded settles the result when the thread reports back.
 */
#include "engine_session.h"

#include <chrono>
#include <mutex>

#include "lang_mng.h"
#include "notation.h"
#include "program_paths.h"
#include "result_codes.h"
#include "setup_manager.h"
#include "ucci_commands.h"
#include "ucci_engine.h"

void CEngineSession::OnEngineMessage(const ThreadMessage& message) {
  // Without a listener, every message from the thread is dropped.
  if (!events_) return;
  switch (message.id) {
    case WM_ENGINE_UCCIOK:
      events_->OnEngineIdentified(message.text);
      break;
    case WM_ENGINE_BESTMOVE:
      events_->OnEngineMove(static_cast<Move>(message.wParam), message.text);
      break;
    case WM_ENGINE_INFO:
      events_->OnEngineOutput(message.text);
      break;
    case WM_ENGINE_STATE:
      events_->OnEngineStateChanged();
      break;
    case WM_ENGINE_SWITCHED:
      OnSwitchEnded(message.wParam != 0);
      break;
    case WM_ENGINE_IDLE:
      OnStopCompleted();
      break;
    case WM_ENGINE_EXITED:
      // Only the first exit after a start passes true; later ones pass false until OnSwitchEnded
      // takes a new engine and clears the flag.
      events_->OnEngineExited(!std::exchange(exitReported_, true));
      break;
    default:
      break;
  }
}

void CEngineSession::Update(const std::function<void(AiGameState&)>& change, bool wake) {
  // Narrows Write to the game state, so callers cannot touch the queued lines or the flags.
  Write([&change](AiThreadParam& ai) { change(ai.game); }, wake);
}

void CEngineSession::Write(const std::function<void(AiThreadParam&)>& change, bool wake) {
  // Every change goes with the position shown at that moment, so that a wake still waiting for
  // the thread never pairs a new side or flag with a position the person has since left.
  // Taken before the lock: the game's side may ask this session for its state.
  std::optional<AiSearchInput> search;
  if (events_) search = events_->SearchInput();
  {
    std::unique_lock lock(ai_.lock);
    change(ai_);
    // If no listener gives an input, the search stored earlier stays as it was.
    if (search) ai_.game.search = std::move(*search);
    // The change and the wake count go under one lock; the event is set only after the lock is
    // released.
    if (wake) ++ai_.wakes;
  }
  if (wake && ai_.events) (*ai_.events)[EVENT_AI_WAKE].Set();
}

void CEngineSession::PlaySide(Color side, std::optional<bool> ponder) {
  // No wake is sent, so the thread sees the new side only at the next wake; a nullopt ponder
  // leaves pondering as it was.
  Update(
      [side, ponder](AiGameState& game) {
        game.engineSide = side;
        game.analysis = false;
        if (ponder) game.ponder = *ponder;
      },
      false);
}

std::optional<bool> CEngineSession::ToggleSide(Color side) {
  std::optional<bool> started;
  Update(
      [side, &started](AiGameState& game) {
        // While analysing, started stays nullopt, and the caller then does nothing.
        if (game.analysis) return;
        // This toggles rather than assigns: if the engine plays BLACK, ToggleSide(RED) sets
        // NO_COLOR and returns false, not a switch to red.
        game.engineSide = game.engineSide == NO_COLOR ? side : NO_COLOR;
        started = game.engineSide == side;
      },
      false);
  return started;
}

void CEngineSession::TogglePonder() {
  Update([](AiGameState& game) { game.ponder = !game.ponder; }, false);
}

bool CEngineSession::ToggleAnalysis() {
  bool analysing = false;
  Update(
      [&analysing](AiGameState& game) {
        game.lastMove = MOVE_NONE;
        game.analysis = !game.analysis;
        analysing = game.analysis;
        // Starting an analysis takes the engine off its side and stops pondering; ending one
        // leaves both unset.
        if (analysing) {
          game.engineSide = NO_COLOR;
          game.ponder = false;
        }
      },
      true);
  return analysing;
}

void CEngineSession::EndGame() {
  // Clears the side and the modes without a stop request or a wake; a running search is not ended
  // here.
  Update(
      [](AiGameState& game) {
        game.engineSide = NO_COLOR;
        game.ponder = false;
        game.analysis = false;
      },
      false);
}

void CEngineSession::StopPlaying() {
  // Unlike Stop, this also drops the side, so the stopped search is not followed by a new one.
  Update(
      [](AiGameState& game) {
        game.engineSide = NO_COLOR;
        game.stopRequest = true;
      },
      true);
}

void CEngineSession::Reset() {
  std::unique_lock lock(ai_.lock);
  // Discards the game state and any lines still queued, leaving a hash-clear option as the only
  // line; no wake is sent.
  ai_.game = AiGameState{};
  ai_.queuedLines.clear();
  ai_.queuedLines.push_back(BuildSetOptionCommand(SETOPTION_CLEAR_HASH, 0));
}

void CEngineSession::Wake() {
  Update([](AiGameState&) {}, true);
}

void CEngineSession::Stop() {
  Update([](AiGameState& game) { game.stopRequest = true; }, true);
}

void CEngineSession::Go(Move last) {
  Update([last](AiGameState& game) { game.lastMove = last; }, true);
}

void CEngineSession::MoveNow() {
  // Ignored unless the engine is thinking or analysing, and only one request waits at a time.
  if (State() != EngineState::Thinking && !IsAnalysing()) return;
  // The wait runs on a timer, so the window stays live.
  if (moveNowPending_ || !host_) return;
  moveNowPending_ = true;
  host_->RunLater(MOVE_NOW_DELAY_MS, [this] {
    moveNowPending_ = false;
    Update([](AiGameState& game) { game.moveNowRequest = true; }, true);
  });
}

void CEngineSession::StopFor(DeferredAction action) {
  stopFor_ = std::move(action);
  // The stopped event is reset before the stop is queued, so a set left from an earlier stop is
  // not mistaken for this one.
  if (ai_.events) (*ai_.events)[EVENT_AI_STOPPED].Reset();
  Queue({}, true);
}

void CEngineSession::OnStopCompleted() {
  // stopFor_ is emptied before acting, so a StopFor issued by the action itself is kept for the
  // next stop.
  auto purpose = std::exchange(stopFor_, {});
  if (std::holds_alternative<Pause>(purpose))
    Wake();
  else if (auto* action = std::get_if<DeferredAction>(&purpose))
    events_->RunStoppedAction(std::move(*action));
}

void CEngineSession::QueueLines(std::vector<std::string> lines) { Queue(std::move(lines), false); }

void CEngineSession::StopThenQueue(std::vector<std::string> lines) {
  // A pending DeferredAction is not replaced by a Pause; both wait on the same stop.
  if (std::holds_alternative<std::monostate>(stopFor_)) stopFor_ = Pause{};
  Queue(std::move(lines), true);
}

void CEngineSession::Queue(std::vector<std::string> lines, bool stopFirst) {
  Write(
      [&lines, stopFirst](AiThreadParam& ai) {
        ai.queuedLines.insert(ai.queuedLines.end(), std::make_move_iterator(lines.begin()),
                              std::make_move_iterator(lines.end()));
        // notify is set only together with the stop request; the lines are always appended and a
        // wake always sent.
        if (stopFirst) {
          ai.game.stopRequest = true;
          ai.notify = true;
        }
      },
      true);
}

void CEngineSession::SendOptions() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  QueueLines({BuildSetOptionCommand(SETOPTION_THREADS, setup->engine.threads),
              BuildSetOptionCommand(SETOPTION_HASH, setup->engine.hashsize)});
}

std::size_t CEngineSession::InputLimit() const {
  // With no engine object, the default input queue limit is used.
  return ai_.engine ? ai_.engine->InputLimit() : UcciEngineLimits{}.input.queueBytes;
}

EngineSwitch CEngineSession::Switch(const std::string& name) {
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup || !ai_.engine) return EngineSwitch::Refused;
  // One engine starts at a time: the choice made first goes on.
  if (starting_) return EngineSwitch::Refused;
  if (IsBusy()) {
    if (host_) host_->ShowMessage(GetLangText(u"Mainframe", u"stop_first"));
    return EngineSwitch::Refused;
  }
  // Choosing the engine that runs does nothing; choosing it again after it died restarts it.
  if (name.empty() || (name == setup->engine.name && ai_.engine->IsRunning())) return EngineSwitch::Unchanged;
  // The path is the engine directory joined with the chosen name.
  const int result = StartUcciEngine(*ai_.engine, (GetEngineDir() / name).string());
  if (result == RC_ENGINE_ALREADY_RUNNING) return EngineSwitch::Unchanged;
  if (result != 0) {
    if (host_) host_->ShowMessage(GetLangText(u"Mainframe", u"switchai_fail"));
    return EngineSwitch::Refused;
  }
  // starting_ is set only after a successful start, and EngineName reports it until the thread
  // answers.
  starting_ = name;
  // The engine thread follows the new engine from now on.
  Wake();
  return EngineSwitch::Starting;
}

void CEngineSession::OnSwitchEnded(bool taken) {
  // A switch report that arrives when no start is pending is ignored.
  if (!starting_) return;
  const std::string name = *std::exchange(starting_, std::nullopt);
  if (taken) {
    // A new engine may die again and is reported again.
    exitReported_ = false;
    if (CSetupManagerEx* setup = GetSetupManager()) setup->SetEngineName(name);
    SendOptions();
  }
  events_->OnEngineSwitchEnded();
  // The box comes once the window no longer shows the start, and lets the engine thread go on.
  if (!taken && host_)
    host_->RunLater(0, [this] {
      if (host_) host_->ShowMessage(GetLangText(u"Mainframe", u"switchai_fail"));
    });
}

std::string CEngineSession::EngineName() const {
  if (starting_) return *starting_;
  const CSetupManagerEx* setup = GetSetupManager();
  return setup ? setup->engine.name : std::string();
}

EngineState CEngineSession::State() const {
  std::shared_lock lock(ai_.lock);
  return ai_.engineState;
}

bool CEngineSession::IsBusy() const {
  const EngineState state = State();
  return state == EngineState::Thinking || state == EngineState::Pondering;
}

// Both must hold: the pondering state with the analysis flag on.
bool CEngineSession::IsAnalysing() const {
  std::shared_lock lock(ai_.lock);
  return ai_.engineState == EngineState::Pondering && ai_.game.analysis;
}

Color CEngineSession::Side() const {
  std::shared_lock lock(ai_.lock);
  return ai_.game.engineSide;
}

bool CEngineSession::PonderOn() const {
  std::shared_lock lock(ai_.lock);
  return ai_.game.ponder;
}

bool CEngineSession::AnalysisOn() const {
  std::shared_lock lock(ai_.lock);
  return ai_.game.analysis;
}

std::string CEngineSession::ExpectedReplyText() const {
  std::shared_lock lock(ai_.lock);
  const Move guess = ai_.searches.Newest().guess;
  // An empty string, not a move text, when the newest search guessed no reply.
  return guess == MOVE_NONE ? std::string() : MoveToIccs(guess);
}

Color CEngineSession::ScoreSide(Color sideToMove) const {
  std::shared_lock lock(ai_.lock);
  // While analysing, scores follow the side to move, e.g. black to move gives BLACK; otherwise
  // they follow the side the engine plays.
  return ai_.game.analysis ? sideToMove : ai_.game.engineSide;
}

double CEngineSession::SearchSeconds() const {
  const auto now = std::chrono::steady_clock::now();
  // With no engine object, start equals now, so the result is 0.
  const auto start = ai_.engine ? ai_.engine->GetThinkStartTime() : now;
  return std::chrono::duration<double>(now - start).count();
}
