// The engine's side of the session: the engine thread's request block (only this object
// writes it), the engine's messages, its options, switching engines, the wait before F5 asks
// for a move, and the pause that lets the person's commands through to a busy engine. The game
// controller asks it for what it needs, and hears from it through IEngineEvents.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai_thread_param.h"
#include "deferred_action.h"
#include "engine_switch.h"
#include "game_host.h"

// What the engine session tells the game, and the one thing it asks of it.
class IEngineEvents {
 public:
  virtual ~IEngineEvents() = default;

  // The game as the engine thread needs it, each time the thread is woken. It is asked
  // without the engine's lock held, so it may ask the session for its state.
  virtual AiSearchInput SearchInput() const = 0;
  // The engine's answer to "ucci".
  virtual void OnEngineIdentified(const std::string& chunk) = 0;
  // Any other output that is no best move.
  virtual void OnEngineOutput(const std::string& chunk) = 0;
  // The engine's best move, the answer to its search of the position answered.
  virtual void OnEngineMove(Move move, const std::string& answered) = 0;
  // The engine state changed: a search went out or ended.
  virtual void OnEngineStateChanged() = 0;
  // A switch to another engine has ended, taken or refused.
  virtual void OnEngineSwitchEnded() = 0;
  // The engine has stopped for action, which runs now.
  virtual void RunStoppedAction(DeferredAction action) = 0;
  // The engine has ended or stopped answering; firstTime once for each engine started.
  virtual void OnEngineExited(bool firstTime) = 0;
};

class CEngineSession {
 public:
  // F5 waits this long before it asks the engine to move now.
  static constexpr int MOVE_NOW_DELAY_MS = 1000;

  explicit CEngineSession(AiThreadParam& ai) : ai_(ai) {}
  CEngineSession(const CEngineSession&) = delete;
  CEngineSession& operator=(const CEngineSession&) = delete;

  // The game that hears from the engine, and the window whose boxes and timers it uses; null
  // while there is none.
  void SetEvents(IEngineEvents* events) { events_ = events; }
  void SetHost(IGameHost* host) { host_ = host; }

  // A message of the engine thread.
  void OnEngineMessage(const ThreadMessage& message);

  // --- What the engine plays. Only the calls that say so wake the engine thread.
  // It plays side and analyses nothing; with ponder given it thinks on the opponent's time or
  // not.
  void PlaySide(Color side, std::optional<bool> ponder);
  // F2 and F3: it takes up side when it plays none, else gives up its side. Whether it plays
  // side now; nothing while it analyses.
  std::optional<bool> ToggleSide(Color side);
  void TogglePonder();
  // F7: whether it analyses now; analysing, it plays no side and does not ponder. Wakes it.
  bool ToggleAnalysis();
  // The game is over: it plays nothing and thinks of nothing.
  void EndGame();
  // It plays no side any more and stops what it does. Wakes it.
  void StopPlaying();
  // A new game: no requests, no expected reply, nothing queued but the clearing of the hash.
  void Reset();

  // --- Wakes with the game as it stands.
  void Wake();
  // Stops what it does.
  void Stop();
  // Goes on with the game after last, the move just made (MOVE_NONE when the position is new).
  void Go(Move last);
  // F5: once the wait is over, the search that runs answers at once. A second F5 within the
  // wait adds nothing, and neither does one while nothing is searched.
  void MoveNow();
  // Stops, and hands action to RunStoppedAction once it has; it replaces an action still
  // waiting for its stop.
  void StopFor(DeferredAction action);

  // --- The person's commands, the options and the engine program.
  // Lines the thread writes while no search runs.
  void QueueLines(std::vector<std::string> lines);
  // Stops what the engine does, has the lines written, and lets it take up its part again
  // once it has stopped.
  void StopThenQueue(std::vector<std::string> lines);
  // While the person sends the engine commands, what it answers besides its search lines is
  // shown as it comes.
  void ShowReplies(bool shown) { showReplies_ = shown; }
  bool ShowsReplies() const { return showReplies_; }
  // The thread count and hash size of the settings go to the engine.
  void SendOptions();
  // The most bytes of queued lines that the engine's input takes at once.
  std::size_t InputLimit() const;
  // The one engine switch, whichever control asks for it. The named engine starts beside the
  // one that runs, which goes on serving the game meanwhile (Starting); once it has answered
  // (CUcciEngine::PollSwitch) it is stored in the settings and gets their thread count and hash
  // size, and when it cannot be taken "switchai_fail" shows. Refused with a box while the engine
  // works or when the named program cannot be run, and without one while another engine starts.
  // Naming the engine that runs changes nothing; naming it after it died starts it again.
  EngineSwitch Switch(const std::string& name);
  // A switch has begun and not ended.
  bool Starting() const { return starting_.has_value(); }
  // The engine the lists show: the one starting, else the one of the settings.
  std::string EngineName() const;

  // --- State.
  EngineState State() const;
  // It thinks, ponders or analyses.
  bool IsBusy() const;
  bool IsAnalysing() const;
  Color Side() const;
  bool PonderOn() const;
  bool AnalysisOn() const;
  // The reply the engine's last search guessed, in coordinates; empty when there is none.
  std::string ExpectedReplyText() const;
  // Whose view its scores take: analysing, the side to move; else the side it plays, if any.
  Color ScoreSide(Color sideToMove) const;
  // Seconds since its last search command.
  double SearchSeconds() const;

 private:
  // Changes the requests under the lock; a wake hands the thread the game as it stands, so the
  // thread never searches a position that is no longer on the board.
  void Update(const std::function<void(AiGameState&)>& change, bool wake);
  void Write(const std::function<void(AiThreadParam&)>& change, bool wake);
  // Queues lines for the thread to write; stopFirst stops the search and asks to be told.
  void Queue(std::vector<std::string> lines, bool stopFirst);
  // The stop completed that asked to be told: what it was for runs, once.
  void OnStopCompleted();
  // The engine thread has taken the starting engine or refused it.
  void OnSwitchEnded(bool taken);

  AiThreadParam& ai_;
  IEngineEvents* events_ = nullptr;
  IGameHost* host_ = nullptr;
  bool showReplies_ = false;
  bool moveNowPending_ = false;
  // What the stop that asked to be told is for: nothing, a pause that lets the person's
  // commands through, or an action that waits for the engine. An action outranks a pause: it
  // wakes the engine anyway once it has run.
  struct Pause {};
  std::variant<std::monostate, Pause, DeferredAction> stopFor_;
  bool exitReported_ = false;
  // The engine that starts beside the running one, while it has not answered.
  std::optional<std::string> starting_;
};
