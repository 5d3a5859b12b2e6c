// A person who acts at random against engines that think quickly or until stopped, answer a stop
// late, are busy for a while after each option, guess the person's replies and take ponder hits,
// beside engines that cannot be switched to, with the engine thread and the engine programs for
// real. Every engine answers each search with a move picked by the exact position it searched
// and its own seed, and complains of a search sent while it still searches. After each step, what
// must always hold of the engine's part of the game is checked; a failure prints the seed and the
// steps that led there. XQ_RANDOM_PLAY_SEQUENCES and XQ_RANDOM_PLAY_STEPS make the run longer;
// XQ_RANDOM_PLAY_SEED runs the sequence of that seed (and those after it, with
// XQ_RANDOM_PLAY_SEQUENCES).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>
#include <utility>

#include "blocking_message_sink.h"
#include "book_key.h"
#include "book_rows.h"
#include "controller_fixture.h"
#include "game_texts.h"
#include "legal_answer.h"
#include "test_script.h"
#include "thread_ai.h"
#include "ucci_commands.h"
#include "window_queue.h"

namespace {

constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";
// What the person pastes: the start, an opening, endings for either side to move.
const std::string kPastes[] = {
    kStart,
    std::string(kStart) + " moves h2e2 h9g7 h0g2 i9h9",
    "4k4/9/9/9/9/9/9/9/3R5/3K5 w - - 0 1",
    "4k4/9/9/9/9/9/9/9/3R5/3K5 b - - 0 1",
};

// The engines that play, by name, with their seeds: each picks its own answers and guesses.
// "b" thinks until it is stopped and ends its lines with CR LF; "slow" answers a stop later than
// any wait of the program but the one for an engine that hangs; "busy" reads nothing for a while
// after each option, as an engine that sets up its hash table.
struct PlayingEngine {
  const char* name;
  unsigned seed;
  std::vector<std::string> options;
};
const PlayingEngine kEngines[] = {
    {"a", 0, {"--delay", "5"}},
    {"b", 1, {"--infinite", "--crlf"}},
    {"slow", 2, {"--delay", "5", "--stop-delay", "220"}},
    {"busy", 3, {"--delay", "5", "--setoption-busy", "220"}},
};
// What the person may also choose: an engine that ends right after "ucciok", one that never
// answers.
const char* const kUnusable[] = {"exits", "silent"};
// Every wait of the program except the one for an engine that hangs is shorter than the slow
// engine's answer to a stop.
const UcciEngineLimits kLimits{.quitWait = std::chrono::milliseconds(200),
                               .handshakeWait = std::chrono::milliseconds(200),
                               .stopAnswerWait = kWaitLimit};

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// The last position the engine was sent, from the program's own log of what it wrote.
std::string LastSentPosition(const std::string& log) {
  const std::string mark = "<font color=red>position fen ";
  const std::size_t at = log.rfind(mark);
  if (at == std::string::npos) return {};
  const std::size_t begin = at + mark.size();
  return log.substr(begin, log.find("<br/>", begin) - begin);
}

// The first of the search commands "ponderhit" and "stop" the program wrote from offset on.
std::string FirstSearchCommandAfter(const std::string& log, std::size_t offset) {
  const std::size_t hit = log.find("<font color=red>ponderhit<br/>", offset);
  const std::size_t stop = log.find("<font color=red>stop<br/>", offset);
  if (hit == std::string::npos && stop == std::string::npos) return "nothing";
  return hit < stop ? "ponderhit" : "stop";
}

// The window as far as the checks need it: what status pane 1 said at the last refresh.
class ShowingHost : public FakeGameHost {
 public:
  void Refresh(const ChangeSet& changes) override {
    FakeGameHost::Refresh(changes);
    if (controller) shownStatus = controller->EngineStatus();
    refreshes.clear();
  }
  // Runs the tasks already asked for, not those they ask for in turn.
  void RunWaiting() {
    std::deque<std::function<void()>> due;
    due.swap(later);
    for (auto& task : due) task();
  }

  const CGameController* controller = nullptr;
  std::u16string shownStatus;
};

// What the run as a whole saw, so that it can tell whether the checks had something to check.
struct Seen {
  int ponderHits = 0;
  int analyses = 0;
  std::map<std::string, int> taken;  // switches that took each engine
};

// One game session from a fresh start: the document, the engine thread on one of the engines,
// the controller, and the window's thread, which is the test's own.
class Sequence {
 public:
  Sequence(unsigned seed, const TempProgramDir& dir, Seen& seen, const std::string& engine, bool book)
      : random_(seed), dir_(dir), seen_(seen) {
    // The document has read the settings the last sequence left.
    GetSetupManager()->engine.name = engine;
    GetSetupManager()->openbook.use = book;
    ai_.engine = std::make_shared<CUcciEngine>(kLimits);
    ai_.events = std::make_shared<ThreadEvents>();
    ai_.mainWindow = &sink_;
    ai_.engine->OpenLog(log_);
    controller_.SetHost(&host_);
    host_.controller = &controller_;
    controller_.OnNewDocument();
    controller_.RefreshBook();
  }
  ~Sequence() {
    sink_.Close();
    thread_.Stop();
    ai_.engine->Quit();
    controller_.SetHost(nullptr);
  }

  // Starts the engine of the settings and waits for its handshake; false when it did not come.
  bool Start() {
    const std::string path = (dir_.Path() / "engine" / GetSetupManager()->engine.name).string();
    if (ai_.engine->Launch(path) != 0 || thread_.Start(ai_) != 0) return false;
    return PumpUntil([&] { return identified_; });
  }

  // Takes steps at random; the failure, or nothing when everything held.
  std::string Run(int steps) {
    for (int i = 0; i < steps && failure_.empty(); ++i) {
      const Step& step = PickStep();
      Log(step.name);
      Act(step.run);
      // Now and then the next step comes before the engine thread has taken this one.
      if (failure_.empty() && Chance(4, 5)) {
        Settle();
        Check();
      }
    }
    if (failure_.empty()) {
      Settle();
      Check();
    }
    if (failure_.empty()) return {};
    std::ostringstream text;
    text << failure_ << "\n  the steps, oldest first:";
    for (const std::string& line : log_lines_) text << "\n    " << line;
    text << "\n  the engine's process: " << EngineProcessState();
    text << "\n  the end of what the engine was sent (>) and said (<):\n" << EngineLogTail();
    const std::string received = dir_.Read("fake.log");
    text << "\n  running " << ai_.engine->IsRunning() << " generation " << ai_.engine->GetGeneration()
         << "\n  the end of what the fakes received:\n"
         << received.substr(received.size() > 800 ? received.size() - 800 : 0);
    return text.str();
  }

 private:
  struct Step {
    const char* name;
    int weight;
    std::function<void()> run;
  };
  // The guess of the engine's answer played in a position, and the engine that made it.
  struct Guess {
    unsigned generation;
    Move reply;
  };

  const Step& PickStep() {
    int total = 0;
    for (const Step& step : steps_) total += step.weight;
    int pick = Number(total);
    for (const Step& step : steps_) {
      if (pick < step.weight) return step;
      pick -= step.weight;
    }
    return steps_.front();
  }

  int Number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  bool Chance(int in, int of) { return Number(of) < in; }

  void Log(std::string line) {
    const CPosition& pos = Game().Current()->position;
    line += "   [" + pos.GetFen() + ", engine " + std::to_string(int(session_.Side())) +
            (session_.AnalysisOn() ? ", analysing" : "") + (session_.PonderOn() ? ", ponder" : "") + ", " +
            RunningEngine() + "]";
    log_lines_.push_back(std::move(line));
    if (log_lines_.size() > 60) log_lines_.pop_front();
  }
  // One command of the person's. A change of the requests it makes without a wake (as F4 does)
  // waits until the engine thread next takes the requests; a command that wakes the thread does
  // so after its change. A stop request takes the whole of the next round, so what shares it
  // waits for the round after.
  void Act(const std::function<void()>& command) {
    const unsigned wakes = Wakes();
    const auto requests = Requests();
    command();
    std::optional<unsigned> after;
    if (Wakes() == wakes && Requests() != requests) after = Rounds();
    if (StopRequested()) after = Rounds() + 1;
    if (after) untakenChange_ = std::max(untakenChange_.value_or(0), *after);
  }
  void Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }

  unsigned Wakes() const {
    std::shared_lock lock(ai_.lock);
    return ai_.wakes;
  }
  unsigned Rounds() const {
    std::shared_lock lock(ai_.lock);
    return ai_.rounds;
  }
  std::tuple<Color, bool, bool> Requests() const {
    std::shared_lock lock(ai_.lock);
    return {ai_.game.engineSide, ai_.game.ponder, ai_.game.analysis};
  }
  bool StopRequested() const {
    std::shared_lock lock(ai_.lock);
    return ai_.game.stopRequest;
  }
  AiSearch NewestSearch() const {
    std::shared_lock lock(ai_.lock);
    return ai_.searches.Newest();
  }

  // The last engine's /proc stat line: whether it runs, sleeps or was stopped.
  std::string EngineProcessState() const {
    int pid = 0;
    std::ifstream(dir_.Path() / "engine.pid") >> pid;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::string stat, syscall;
    std::getline(std::ifstream(proc + "/stat"), stat);
    std::getline(std::ifstream(proc + "/syscall"), syscall);
    std::shared_lock lock(ai_.lock);
    return (stat.empty() ? "gone" : stat) + "\n    in system call " + syscall + "\n    state " +
           std::to_string(int(ai_.engineState)) + ", wakes " + std::to_string(ai_.wakes) + ", done " +
           std::to_string(ai_.wakesDone) + ", rounds " + std::to_string(ai_.rounds);
  }
  std::string EngineLogTail() const {
    const std::string log = dir_.Read(log_name_);
    std::string text;
    for (std::size_t at = log.size() > 4000 ? log.find("<font", log.size() - 4000) : 0; at < log.size();) {
      const bool sent = log.compare(at, 16, "<font color=red>") == 0;
      const std::size_t begin = log.find('>', at) + 1;
      const std::size_t end = log.find("</font>", begin);
      std::string chunk = log.substr(begin, end - begin);
      for (std::size_t br; (br = chunk.find("<br/>")) != std::string::npos;) chunk.replace(br, 5, "\n");
      text += (sent ? "> " : "< ") + chunk;
      at = end == std::string::npos ? log.size() : end + 7;
    }
    return text;
  }

  const CGameChess& Game() const { return controller_.Game(); }
  std::string Shown() const { return GameGetUcciPosition(Game()); }
  // The name of the engine that runs, as the engine folder names it.
  std::string RunningEngine() const { return std::filesystem::path(ai_.engine->GetEnginePath()).filename().string(); }
  unsigned RunningSeed() const {
    for (const PlayingEngine& engine : kEngines)
      if (RunningEngine() == engine.name) return engine.seed;
    return 0;
  }

  // A click on the piece and one on its target, as the person moves.
  void Click(Move m) {
    controller_.OnBoardClick(FromSquare(m));
    controller_.OnBoardClick(ToSquare(m));
  }
  void PlayAnyMove() {
    MoveEntry moves[MAX_MOVES];
    const auto count = Game().Current()->position.GenerateLegalMoves(moves) - moves;
    if (count > 0) Click(moves[Number(int(count))].move);
  }
  // The reply the running engine guessed for the shown position, if it made one for it.
  Move GuessForShown() const {
    const CMoveNode& node = *Game().Current();
    if (!node.parent) return MOVE_NONE;
    const auto guess = guesses_.find(NodeGetUcciPosition(*node.parent));
    if (guess == guesses_.end() || guess->second.generation != ai_.engine->GetGeneration()) return MOVE_NONE;
    return PickLegalAnswer(guess->first, RunningSeed()).move == node.move ? guess->second.reply : MOVE_NONE;
  }

  // The person plays the reply the engine ponders on: a ponder hit, never a stop and a new search.
  void PlayTheGuess() {
    Settle();
    const Move guess = GuessForShown();
    if (guess == MOVE_NONE) return;
    const AiSearch ponder = NewestSearch();
    // An engine a switch brings in meanwhile pondered on nothing.
    const bool hit = session_.State() == EngineState::Pondering && ponder.kind == SearchKind::Ponder &&
                     ponder.guess == guess && ponder.position == Shown() && !session_.Starting();
    const std::size_t sent = dir_.Read(log_name_).size();
    const int plies = Game().Current()->state.plyCount;
    Click(guess);
    // A book's move for the engine, or the end of the game, leaves nothing to hit.
    if (!hit || controller_.IsGameOver() || Game().Current()->state.plyCount != plies + 1) return;
    Settle();
    const std::string first = FirstSearchCommandAfter(dir_.Read(log_name_), sent);
    if (first != "ponderhit")
      return Fail("the person played the guess the engine pondered on, and it was sent " + first);
    ++seen_.ponderHits;
  }

  // What the window does with each message of the engine thread; a best move is watched.
  void Deliver(const ThreadMessage& message) {
    if (message.id == WM_ENGINE_UCCIOK) identified_ = true;
    if (message.id == WM_ENGINE_SWITCHED && message.wParam != 0) ++seen_.taken[RunningEngine()];
    if (message.id != WM_ENGINE_BESTMOVE) {
      session_.OnEngineMessage(message);
      return;
    }
    const std::string before = Shown();
    const int plies = Game().Current()->state.plyCount;
    const Color mover = Game().Current()->position.SideToMove();
    const bool analysing = session_.AnalysisOn();
    const Color engineSide = session_.Side();
    session_.OnEngineMessage(message);
    const CMoveNode& now = *Game().Current();
    if (now.state.plyCount != plies + 1 || now.move != Move(message.wParam)) return;
    Log(std::string("    the engine played ") + MoveToIccs(now.move));
    if (!analysing && mover != engineSide) Fail("the engine played a move for the person's side");
    const LegalAnswer answer = PickLegalAnswer(before, RunningSeed());
    if (now.move != answer.move)
      Fail("the engine played " + MoveToIccs(now.move) + ", which is not its answer to \"" + before + "\" (" +
           MoveToIccs(answer.move) + ")");
    // An analysis guesses nothing; a think that F7 found running answers with its guess.
    const bool thinkAnswered = checkedSearch_.kind == SearchKind::Think && checkedSearch_.position == before;
    if (analysing && !thinkAnswered)
      guesses_.erase(before);
    else
      guesses_[before] = {ai_.engine->GetGeneration(), answer.reply};
  }

  // Handles the engine thread's messages until done says so; false after the wait limit.
  template <class Done>
  bool PumpUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!done()) {
      if (queue_.TryRunOne()) continue;
      if (std::chrono::steady_clock::now() >= deadline) return done();
      queue_.WaitPosted(std::chrono::microseconds(200));
    }
    return true;
  }
  // The engine thread has carried out every wake so far, and the window has handled all it said.
  bool ThreadDone() {
    std::shared_lock lock(ai_.lock);
    return ai_.wakesDone == ai_.wakes;
  }
  void Settle() {
    if (!PumpUntil([&] { return ThreadDone() && !queue_.TryRunOne(); }))
      Fail("the engine thread did not carry out what it was asked");
  }

  bool Searching() const {
    const EngineState state = session_.State();
    return state == EngineState::Thinking || state == EngineState::Pondering;
  }
  bool EngineOwesAMove() const {
    return !controller_.IsGameOver() && !session_.AnalysisOn() && session_.State() != EngineState::Exited &&
           session_.Side() == Game().Current()->position.SideToMove();
  }

  void Check() {
    for (const std::u16string& message : host_.messages)
      if (message == GetLangText(u"Mainframe", u"engine_bad_move"))
        return Fail("the engine's move was refused: it searched a position that is not shown");
    host_.messages.clear();
    if (const std::string complaints = dir_.Read("complaints"); !complaints.empty())
      return Fail("an engine complained: " + complaints);
    if (!session_.Starting() && GetSetupManager()->engine.name != RunningEngine())
      return Fail("the settings name " + GetSetupManager()->engine.name + " while " + RunningEngine() + " runs");
    const Color side = session_.Side();
    const bool analysing = session_.AnalysisOn();
    if (side == NO_COLOR && !analysing && Searching())
      return Fail("a search runs while the engine plays no side and analyses nothing");
    const bool ownMove = side == Game().Current()->position.SideToMove();
    if (session_.State() == EngineState::Thinking && !analysing && !ownMove)
      return Fail("the engine thinks on the person's turn");
    // F4 off lets a ponder run on until the next wake, as a ponder of the person's turn.
    if (session_.State() == EngineState::Pondering && !analysing && ownMove)
      return Fail("the engine ponders on its own turn");
    // While a switch ends, the thread may have taken the new engine and not yet its state.
    if (session_.State() == EngineState::Pondering && !analysing && !session_.Starting()) {
      const std::string sent = LastSentPosition(dir_.Read(log_name_));
      const Move guess = GuessForShown();
      if (sent != Shown() && !(guess != MOVE_NONE && sent == BuildEnginePosition(Shown(), true, guess)))
        return Fail("the engine ponders \"" + sent + "\" while \"" + Shown() + "\" is shown");
    }
    // What the requests ask for runs, once the engine thread has taken them.
    const AiSearch newest = NewestSearch();
    checkedSearch_ = newest;
    if ((!untakenChange_ || Rounds() > *untakenChange_) && session_.State() != EngineState::Exited &&
        !controller_.IsGameOver()) {
      if (analysing) {
        if (session_.State() != EngineState::Pondering || newest.kind != SearchKind::Analysis ||
            newest.position != Shown())
          return Fail("the engine does not analyse the shown position");
        ++seen_.analyses;
      } else if (session_.PonderOn() && side != NO_COLOR && !ownMove &&
                 (session_.State() != EngineState::Pondering || newest.kind != SearchKind::Ponder)) {
        return Fail("the engine does not ponder on the person's turn");
      }
    }
    const std::u16string working = GetLangText(u"Mainframe", u"ai_working");
    if (!PumpUntil([&] { return host_.shownStatus.starts_with(working) == Searching(); }))
      return Fail(std::string("status pane 1 says the engine ") +
                  (Searching() ? "stopped while a search runs" : "works while no search runs"));
  }

  // The engine plays the side to move of a game that goes on: its move comes. Engine "b" thinks
  // until it is stopped, so the person asks it for its move: again when a switch that ended
  // meanwhile took over the think an F5 was for, or brought b in.
  void WaitForTheEngine() {
    Settle();
    const std::string shown = Shown();
    const auto moved = [&] { return !EngineOwesAMove() || Shown() != shown; };
    for (int asked = 0; !moved(); ++asked) {
      if (asked == 4) return Fail("the engine is to move and no move comes");
      if (RunningEngine() == "b") {
        controller_.OnMoveNow();
        host_.RunWaiting();
        Settle();
      } else if (!PumpUntil([&] { return moved() || RunningEngine() == "b"; })) {
        return Fail("the engine is to move and no move comes");
      }
    }
  }

  // The person ends an analysis and, before the engine thread has taken that, lets the engine
  // ponder for the side that just moved.
  void LetTheEnginePonder() {
    if (session_.AnalysisOn()) Act([this] { controller_.OnAnalyze(); });
    if (!session_.PonderOn()) Act([this] { controller_.OnTogglePonder(); });
    const Color moved = ~Game().Current()->position.SideToMove();
    if (session_.Side() != NO_COLOR && session_.Side() != moved)
      Act([this] { controller_.OnThinkSide(session_.Side()); });
    if (session_.Side() != moved) Act([this, moved] { controller_.OnThinkSide(moved); });
  }

  // The quick engines twice as often as the others.
  std::string AnyEngine() {
    const char* const choices[] = {"a", "a", "b", "b", "slow", "busy", kUnusable[0], kUnusable[1]};
    return choices[Number(int(std::size(choices)))];
  }

  std::mt19937 random_;
  const TempProgramDir& dir_;
  Seen& seen_;
  const std::string log_name_ = "engine.html";
  const std::string log_ = (dir_.Path() / log_name_).string();
  WindowQueue queue_;
  AiThreadParam ai_;
  CBlockingMessageSink sink_{[this](std::function<void()> task) { queue_.Post(std::move(task)); },
                             [this](const ThreadMessage& message) { Deliver(message); }};
  CVqUIDoc doc_{[] { return std::int64_t(1'000'000); }};
  CEngineSession session_{ai_};
  CGameController controller_{doc_, session_};
  ShowingHost host_;
  CThreadAi thread_;
  bool identified_ = false;
  // What the requests ask for runs once the engine thread has taken them more often than this.
  std::optional<unsigned> untakenChange_;
  std::map<std::string, Guess> guesses_;  // by the shown position whose engine move was played
  AiSearch checkedSearch_;                // the newest search when the last step was checked
  std::deque<std::string> log_lines_;
  std::string failure_;

  const std::vector<Step> steps_{
      {"a move", 12, [this] { PlayAnyMove(); }},
      {"the engine's guess", 8, [this] { PlayTheGuess(); }},
      {"wait for the engine", 8, [this] { WaitForTheEngine(); }},
      {"F2", 4, [this] { controller_.OnThinkSide(RED); }},
      {"F3", 4, [this] { controller_.OnThinkSide(BLACK); }},
      {"F4", 4, [this] { controller_.OnTogglePonder(); }},
      {"F5", 4, [this] { controller_.OnMoveNow(); }},
      {"the timers run", 3, [this] { host_.RunWaiting(); }},
      {"F6", 4, [this] { controller_.OnTakeBack(); }},
      {"F7", 2, [this] { controller_.OnAnalyze(); }},
      {"F7 off, pondering on and a side, quickly", 1, [this] { LetTheEnginePonder(); }},
      {"back", 2, [this] { controller_.Browse(BrowseStep::Back); }},
      {"forward", 1, [this] { controller_.Browse(BrowseStep::Forward); }},
      {"a new game", 1, [this] { controller_.OnNewGame(); }},
      {"a pasted position", 1,
       [this] {
         const std::string& fen = kPastes[Number(int(std::size(kPastes)))];
         controller_.OnPasteFen(std::u16string(fen.begin(), fen.end()));
       }},
      {"the book on or off", 1, [this] { controller_.OnToggleBook(); }},
      {"a thread count", 3, [this] { controller_.SetEngineOptions(1 + Number(4)); }},
      {"an engine command", 1, [this] { session_.QueueLines({"isready"}); }},
      {"an engine command for a busy engine", 1, [this] { session_.StopThenQueue({"isready"}); }},
      {"another engine", 1, [this] { controller_.SwitchEngine(AnyEngine()); }},
      {"resign", 1, [this] { controller_.OnResign(); }},
  };
};

class RandomPlayTest : public ControllerTest {
 protected:
  void SetUp() override {
    const std::string fake = std::string("exec '") + XQ_FAKE_UCCI_ENGINE + "'";
    const std::string common = fake + " --legal --pid '" + (dir.Path() / "engine.pid").string() + "' --log '" +
                               (dir.Path() / "fake.log").string() + "' --complaints '" +
                               (dir.Path() / "complaints").string() + "'";
    for (const PlayingEngine& engine : kEngines) {
      std::string command = common + " --seed " + std::to_string(engine.seed);
      for (const std::string& option : engine.options) command += " " + option;
      WriteScript(dir, std::string("engine/") + engine.name, command);
    }
    WriteScript(dir, "engine/exits", fake + " --exit-after-ucciok");
    WriteScript(dir, "engine/silent", "exec sleep 1000");
    // A book for the first moves.
    CGameChess line;
    const std::filesystem::path book = dir.Path() / "openbook" / "vqchess.obk";
    std::filesystem::create_directories(book.parent_path());
    BookFile file(book.string());
    for (const char* move : {"h2e2", "h9g7", "h0g2"}) {
      file.Add(Row(BookKey(line.Current()->position), move, 100));
      line.AddMove(*line.Current(), M(move));
    }
    ControllerTest::SetUp();
  }
};

TEST_F(RandomPlayTest, WhatMustAlwaysHoldHoldsAfterEveryStep) {
  const int first = EnvNumber("XQ_RANDOM_PLAY_SEED", 1);
  const int sequences = EnvNumber("XQ_RANDOM_PLAY_SEQUENCES", std::getenv("XQ_RANDOM_PLAY_SEED") ? 1 : 100);
  const int steps = EnvNumber("XQ_RANDOM_PLAY_STEPS", 200);
  Seen seen;
  for (int seed = first; seed < first + sequences; ++seed) {
    // Most sequences start on the quick engine or the one that thinks until stopped; those on the
    // slow engines, whose every stop or option takes its while, are shorter.
    const int kind = seed % 10;
    const PlayingEngine& engine = kEngines[kind < 8 ? kind / 4 : kind - 6];
    const int length = kind < 8 ? steps : steps * 3 / 10;
    // Each sequence starts from the settings' defaults, whatever the last one left, so that a
    // seed replays alone.
    std::filesystem::remove(dir.Path() / "config.xml");
    Sequence sequence(unsigned(seed), dir, seen, engine.name, seed % 2 == 0);
    ASSERT_TRUE(sequence.Start()) << "seed " << seed;
    const std::string failure = sequence.Run(length);
    ASSERT_TRUE(failure.empty()) << "seed " << seed << ": " << failure;
  }
  // The checks had something to check.
  if (sequences >= 50) {
    EXPECT_GT(seen.ponderHits, 0);
    EXPECT_GT(seen.analyses, 0);
    for (const PlayingEngine& engine : kEngines) EXPECT_GT(seen.taken[engine.name], 0) << engine.name;
  }
}

}  // namespace
