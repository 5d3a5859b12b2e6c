#include "thread_ai.h"

#include <algorithm>
#include <mutex>
#include <string_view>

#include "notation.h"
#include "ucci_commands.h"
#include "ucci_replies.h"

namespace {

// Collects whole lines into chunks that fit the output buffer.
class InfoChunks {
 public:
  static constexpr std::size_t CAPACITY = ENGINE_BUFFER_SIZE - 1;

  template <typename Flush>
  void Add(std::string_view line, Flush&& flush) {
    if (text_.size() + line.size() + 1 > CAPACITY) FlushTo(flush);
    while (line.size() + 1 > CAPACITY) {
      flush(std::string(line.substr(0, CAPACITY)));
      line.remove_prefix(CAPACITY);
    }
    text_.append(line).push_back('\n');
  }
  template <typename Flush>
  void FlushTo(Flush&& flush) {
    if (!text_.empty()) flush(std::exchange(text_, {}));
  }

 private:
  std::string text_;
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
    const AiAction action = AiDecideAction(cycle.game, cycle.engineState, running_);
    param_->engine->SendLines(cycle.queuedLines);
    Perform(action.firstCode, action.firstAccept, cycle.game);
    Perform(action.secondCode, action.secondAccept, cycle.game);
    if (cycle.notify) Send(WM_ENGINE_IDLE);
    {
      std::unique_lock lock(param_->lock);
      param_->wakesDone = cycle.wakes;
    }
    // A stop and a new position to analyse can share one wake; the analysis then goes on at once.
    if (cycle.game.analysis && action.firstCode == AiActionCode::Stop && action.secondCode == AiActionCode::Nothing &&
        cycle.game.search.position != running_.position)
      wakePending_ = true;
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

void CThreadAi::Perform(AiActionCode code, bool accept, const AiGameState& game) {
  CUcciEngine& engine = *param_->engine;
  switch (code) {
    case AiActionCode::Stop:
      SetEngineState(EngineState::Stopping);
      ledger_.SetAccept(accept);
      engine.Stop();
      AwaitStopAnswer();
      SetEngineState(EngineState::Idle);
      (*param_->events)[EVENT_AI_STOPPED].Set();
      Send(WM_ENGINE_STOPPED);
      break;
    case AiActionCode::Go:
      // The state follows only a search that went out.
      if (game.search.position.empty() || game.search.timePart.empty() ||
          !engine.Go(game.search.position, game.search.timePart))
        break;
      ledger_.Start(accept);
      SearchStarted(EngineState::Thinking, {false, game.search.position});
      break;
    case AiActionCode::Ponder: {
      // Only a ponder of the game guesses, and only with the guess made for the shown position.
      const Move guess = game.analysis ? MOVE_NONE : guess_.For(game.search);
      const std::string position = BuildEnginePosition(game.search.position, guess != MOVE_NONE, guess);
      if (position.empty() || game.search.timePart.empty() || !engine.GoPonder(position, game.search.timePart)) break;
      ledger_.Start(accept);
      SearchStarted(EngineState::Pondering, {game.analysis, game.search.position, guess});
      break;
    }
    case AiActionCode::PonderHit:
      engine.PonderHit();
      ledger_.SetAccept(accept);
      // From now on the ponder is the think of the position shown.
      SearchStarted(EngineState::Thinking, {false, game.search.position});
      break;
    case AiActionCode::Nothing:
      return;
  }
  CheckEngine();
}

void CThreadAi::AwaitStopAnswer() {
  const auto deadline = std::chrono::steady_clock::now() + STOP_ANSWER_LIMIT;
  bool ready = false;
  for (;;) {
    ReadEngineOutput(false, &ready);
    if ((ready && !ledger_.Pending()) || !param_->engine->IsRunning() || stopFlag_) break;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (param_->engine->WaitForOutput(WakeEvent(), std::min(left, PUMP_INTERVAL))) wakePending_ = true;
  }
  // An engine that does not answer in time owes nothing any more.
  ledger_.Settle();
}

void CThreadAi::AiPumpEngineOutput() {
  if (std::exchange(wakePending_, false)) return;
  do {
    ReadEngineOutput(true, nullptr);
  } while (!param_->engine->WaitForOutput(WakeEvent(), PUMP_INTERVAL));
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
    auto sendInfo = [this](const std::string& chunk) { SendInfo(chunk); };
    for (const std::string& line : lines_.Feed(std::string_view(readBuffer_.data(), std::size_t(n)))) {
      const std::string_view first = FirstToken(line);
      if (first == "bestmove" || first == "nobestmove") {
        std::string text = line, moveText, ponderText;
        if (ledger_.Answer() && ParseBestMove(text, moveText, ponderText)) {
          chunks.FlushTo(sendInfo);
          AiHandleBestMove(moveText, ponderText);
          continue;
        }
      }
      if (first == "readyok" && readySeen) *readySeen = true;
      if (report) chunks.Add(line, sendInfo);
    }
    chunks.FlushTo(sendInfo);
  }
  CheckEngine();
}

void CThreadAi::AiHandleBestMove(const std::string& moveText, const std::string& ponderText) {
  const Move move = MoveFromIccs(moveText);
  // An analysis guesses nothing, and an answer without a guess leaves none: an older guess
  // belongs to another position.
  guess_ = {};
  if (!running_.analysis)
    guess_ = {running_.position, move, ponderText.size() == 4 ? MoveFromIccs(ponderText) : MOVE_NONE};
  {
    std::unique_lock lock(param_->lock);
    param_->expectedReply = guess_.reply;
  }
  SetEngineState(EngineState::Idle);
  Send(WM_ENGINE_BESTMOVE, move, running_.position);
}

void CThreadAi::SendInfo(const std::string& chunk) {
  // A chunk is at most one read of the engine's output.
  const std::string text = chunk.substr(0, ENGINE_BUFFER_SIZE - 1);
  Send(WM_ENGINE_INFO, 0, text);
  if (chunk.find("ucciok") != std::string::npos) Send(WM_ENGINE_UCCIOK, 0, text);
}

void CThreadAi::CheckEngine() {
  const CUcciEngine& engine = *param_->engine;
  const unsigned generation = engine.GetGeneration();
  if (generation != generation_) {
    // A new engine owes nothing; a search of the old one is lost with it.
    generation_ = generation;
    lines_.Clear();
    ledger_.Settle();
    guess_ = {};
    EngineState previous;
    {
      std::unique_lock lock(param_->lock);
      previous = std::exchange(param_->engineState, EngineState::Idle);
    }
    if (previous == EngineState::Thinking || previous == EngineState::Pondering) Send(WM_ENGINE_EXITED);
  }
  if (engine.IsRunning()) return;
  {
    std::unique_lock lock(param_->lock);
    if (std::exchange(param_->engineState, EngineState::Exited) == EngineState::Exited) return;
  }
  lines_.Clear();
  ledger_.Settle();
  Send(WM_ENGINE_EXITED);
}

void CThreadAi::SearchStarted(EngineState state, AiRunningSearch search) {
  running_ = std::move(search);
  std::unique_lock lock(param_->lock);
  param_->expectedReply = running_.guess;
  if (param_->engineState != EngineState::Exited) param_->engineState = state;
}

void CThreadAi::SetEngineState(EngineState state) {
  std::unique_lock lock(param_->lock);
  if (param_->engineState != EngineState::Exited) param_->engineState = state;
}

void CThreadAi::Send(unsigned message, std::uintptr_t wParam, std::string text) {
  if (param_->mainWindow) param_->mainWindow->SendMessage({message, wParam, 0, std::move(text)});
}
