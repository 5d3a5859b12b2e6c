#include "thread_ai.h"

#include <algorithm>
#include <mutex>
#include <string_view>

#include "notation.h"
#include "ucci_commands.h"
#include "ucci_replies.h"

namespace {

// Collects whole lines into chunks that fit the output buffer; a chunk knows whether it holds
// the engine's answer to "ucci".
class InfoChunks {
 public:
  static constexpr std::size_t CAPACITY = ENGINE_BUFFER_SIZE - 1;

  template <typename Flush>
  void Add(std::string_view line, bool ucciok, Flush&& flush) {
    if (text_.size() + line.size() + 1 > CAPACITY) FlushTo(flush);
    while (line.size() + 1 > CAPACITY) {
      flush(std::string(line.substr(0, CAPACITY)), ucciok);
      line.remove_prefix(CAPACITY);
    }
    text_.append(line).push_back('\n');
    identified_ |= ucciok;
  }
  template <typename Flush>
  void FlushTo(Flush&& flush) {
    if (!text_.empty()) flush(std::exchange(text_, {}), std::exchange(identified_, false));
  }

 private:
  std::string text_;
  bool identified_ = false;
};

}  // namespace

CThreadAi::~CThreadAi() { Stop(); }

int CThreadAi::Start(AiThreadParam& param) {
  if (GetState() == THREAD_RUNNING) return RC_SYSTEM_CALL_FAILED;
  param_ = &param;
  stopFlag_ = false;
  Launch([this] { AiThreadProc(); });
  return RC_OK;
}

int CThreadAi::Stop() {
  stopFlag_ = true;
  if (param_) WakeEvent().Set();
  Join();
  return 0;
}

void CThreadAi::AiThreadProc() {
  generation_ = param_->engine->GetGeneration();
  while (!stopFlag_) {
    CheckEngine();
    Cycle cycle = TakeRequests();
    const AiAction action = AiDecideAction(cycle.game, cycle.engineState, Searches().Newest());
    WriteQueuedLines(cycle.queuedLines);
    Perform(action.firstCode, action.firstAccept, cycle.game);
    Perform(action.secondCode, action.secondAccept, cycle.game);
    if (cycle.notify) Send(WM_ENGINE_IDLE);
    // An analysis that a stop left idle goes on at once, with the requests as they are by then:
    // the stop shared its wake with a new position or with F7, or F5 cut it short for an answer
    // that was not played (a finished game).
    if (cycle.game.analysis && action.firstCode == AiActionCode::Stop && action.secondCode == AiActionCode::Nothing)
      wakePending_ = true;
    // The wakes are carried out once the round they leave pending (the analysis going on, a new
    // engine taking up the game) has run too.
    if (!wakePending_) {
      std::unique_lock lock(param_->lock);
      param_->wakesDone = cycle.wakes;
    }
    AiPumpEngineOutput();
  }
  (*param_->events)[EVENT_AI_ENDED].Set();
}

CThreadAi::Cycle CThreadAi::TakeRequests() {
  std::unique_lock lock(param_->lock);
  Cycle cycle{param_->game, param_->engineState, param_->notify, {}, param_->wakes};
  ++param_->rounds;
  if (cycle.engineState != EngineState::Thinking && cycle.engineState != EngineState::Pondering)
    cycle.queuedLines.swap(param_->queuedLines);
  AiGameState& game = param_->game;
  game.stopRequest = game.moveNowRequest = false;
  game.lastMove = MOVE_NONE;
  param_->notify = false;
  return cycle;
}

void CThreadAi::WriteQueuedLines(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  param_->engine->SendLines(lines);
  std::unique_lock lock(param_->lock);
  for (const std::string& line : lines)
    if (FirstToken(line) == "go") param_->searches.Sent({SearchKind::Typed, {}, MOVE_NONE, false});
}

void CThreadAi::Perform(AiActionCode code, bool accept, const AiGameState& game) {
  switch (code) {
    case AiActionCode::Stop:
      StopSearch(accept);
      break;
    case AiActionCode::Go:
      StartSearch({SearchKind::Think, game.search.position, MOVE_NONE, accept}, game);
      break;
    case AiActionCode::Ponder: {
      // Only a ponder of the game guesses, and only with the guess made for the shown position.
      const Move guess = game.analysis ? MOVE_NONE : Searches().GuessFor(game.search.previous, game.search.played);
      StartSearch({game.analysis ? SearchKind::Analysis : SearchKind::Ponder, game.search.position, guess, accept},
                  game);
      break;
    }
    case AiActionCode::PonderHit:
      if (!param_->engine->PonderHit()) break;
      {
        std::unique_lock lock(param_->lock);
        // From now on the ponder is the think of the position shown.
        param_->searches.PonderHit(game.search.position, accept);
        SetEngineState(EngineState::Thinking);
      }
      Send(WM_ENGINE_STATE);
      break;
    case AiActionCode::Nothing:
      return;
  }
  CheckEngine();
}

void CThreadAi::StartSearch(AiSearch search, const AiGameState& game) {
  // An engine answers its searches in turn, so the next goes out only once it owes nothing.
  if (Searches().Owed()) StopSearch(false);
  if (Searches().Owed()) return;
  const bool ponder = search.kind != SearchKind::Think;
  const std::string position = BuildEnginePosition(search.position, search.guess != MOVE_NONE, search.guess);
  const std::string& timePart = game.search.timePart;
  CUcciEngine& engine = *param_->engine;
  // The state follows only a search that went out.
  if (position.empty() || timePart.empty() ||
      !(ponder ? engine.GoPonder(position, timePart) : engine.Go(position, timePart)))
    return;
  {
    std::unique_lock lock(param_->lock);
    param_->searches.Sent(std::move(search));
    SetEngineState(ponder ? EngineState::Pondering : EngineState::Thinking);
  }
  Send(WM_ENGINE_STATE);
}

void CThreadAi::StopSearch(bool accept) {
  {
    std::unique_lock lock(param_->lock);
    param_->searches.Stopping(accept);
    SetEngineState(EngineState::Stopping);
  }
  param_->engine->Stop();
  AwaitAnswers();
  {
    std::unique_lock lock(param_->lock);
    SetEngineState(EngineState::Idle);
  }
  (*param_->events)[EVENT_AI_STOPPED].Set();
  Send(WM_ENGINE_STATE);
}

void CThreadAi::AwaitAnswers() {
  CUcciEngine& engine = *param_->engine;
  const unsigned generation = generation_;
  const auto deadline = std::chrono::steady_clock::now() + engine.Limits().stopAnswerWait;
  bool ready = false;
  for (;;) {
    ReadEngineOutput(false, &ready);
    if ((ready && !Searches().Owed()) || generation_ != generation || !engine.IsRunning() || stopFlag_) return;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      // It owes an answer it does not give: it has hung, and goes as an engine that ended.
      engine.Quit();
      CheckEngine();
      return;
    }
    if (engine.WaitForOutput(WakeEvent(), std::min(left, PumpSlice()))) wakePending_ = true;
    FollowSwitch();
  }
}

void CThreadAi::AiPumpEngineOutput() {
  if (std::exchange(wakePending_, false)) return;
  do {
    ReadEngineOutput(true, nullptr);
    FollowSwitch();
    // A new engine is given the game at once.
    if (std::exchange(wakePending_, false)) return;
  } while (!param_->engine->WaitForOutput(WakeEvent(), PumpSlice()));
}

void CThreadAi::ReadEngineOutput(bool report, bool* readySeen) {
  // Commands the engine could not take at once go out as it reads; an engine that has stopped
  // reading is found out here.
  param_->engine->FlushInput();
  // Before the read too, so that a new engine's output never joins the old one's last line.
  CheckEngine();
  const int n = param_->engine->ReadOutput(readBuffer_);
  if (n > 0) {
    InfoChunks chunks;
    auto sendInfo = [this](const std::string& chunk, bool identified) { SendInfo(chunk, identified); };
    for (const std::string& line : lines_.Feed(std::string_view(readBuffer_.data(), std::size_t(n)))) {
      const UcciReply reply = UcciReplyOf(line);
      if (reply == UcciReply::BestMove) {
        std::optional<AiSearch> answered;
        {
          std::unique_lock lock(param_->lock);
          answered = param_->searches.Answer();
        }
        std::string text = line, moveText, ponderText;
        if (answered && answered->wanted && ParseBestMove(text, moveText, ponderText)) {
          chunks.FlushTo(sendInfo);
          AiHandleBestMove(*answered, moveText, ponderText);
          continue;
        }
      }
      if (reply == UcciReply::ReadyOk && readySeen) *readySeen = true;
      if (report) chunks.Add(line, reply == UcciReply::UcciOk, sendInfo);
    }
    chunks.FlushTo(sendInfo);
  }
  CheckEngine();
}

void CThreadAi::AiHandleBestMove(const AiSearch& answered, const std::string& moveText, const std::string& ponderText) {
  const Move move = MoveFromIccs(moveText);
  const Move reply = ponderText.size() == 4 ? MoveFromIccs(ponderText) : MOVE_NONE;
  {
    std::unique_lock lock(param_->lock);
    // An analysis guesses nothing, and an answer without a guess leaves none: an older guess
    // belongs to another position.
    param_->searches.SetGuess(answered.kind == SearchKind::Analysis ? AiGuess{}
                                                                    : AiGuess{answered.position, move, reply});
    SetEngineState(EngineState::Idle);
  }
  Send(WM_ENGINE_BESTMOVE, move, answered.position);
}

void CThreadAi::SendInfo(const std::string& chunk, bool identified) {
  // A chunk is at most one read of the engine's output.
  const std::string text = chunk.substr(0, ENGINE_BUFFER_SIZE - 1);
  Send(WM_ENGINE_INFO, 0, text);
  if (identified) Send(WM_ENGINE_UCCIOK, 0, text);
}

void CThreadAi::FollowSwitch() {
  const SwitchProgress progress = param_->engine->PollSwitch();
  if (progress != SwitchProgress::Taken && progress != SwitchProgress::Refused) return;
  CheckEngine();
  Send(WM_ENGINE_SWITCHED, progress == SwitchProgress::Taken);
}

std::chrono::milliseconds CThreadAi::PumpSlice() const {
  return param_->engine->Switching() ? SWITCH_POLL_INTERVAL : PUMP_INTERVAL;
}

void CThreadAi::CheckEngine() {
  const CUcciEngine& engine = *param_->engine;
  const unsigned generation = engine.GetGeneration();
  if (generation != generation_) {
    // A new engine owes nothing and has guessed nothing; a search of the old one went with it,
    // and the game is taken up again on the new one.
    generation_ = generation;
    lines_.Clear();
    EngineState previous;
    {
      std::unique_lock lock(param_->lock);
      param_->searches.Forget();
      previous = std::exchange(param_->engineState, EngineState::Idle);
    }
    if (previous != EngineState::Idle) Send(WM_ENGINE_STATE);
    wakePending_ = true;
  }
  if (engine.IsRunning()) return;
  {
    std::unique_lock lock(param_->lock);
    if (std::exchange(param_->engineState, EngineState::Exited) == EngineState::Exited) return;
    param_->searches.Forget();
  }
  lines_.Clear();
  Send(WM_ENGINE_EXITED);
}

void CThreadAi::SetEngineState(EngineState state) {
  if (param_->engineState != EngineState::Exited) param_->engineState = state;
}

void CThreadAi::Send(unsigned message, std::uintptr_t wParam, std::string text) {
  if (param_->mainWindow) param_->mainWindow->SendMessage({message, wParam, 0, std::move(text)});
}
