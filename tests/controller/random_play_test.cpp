// A person who acts at random against an engine that thinks quickly or slowly, guesses the
// person's replies and takes ponder hits, with the engine thread and the engine program for
// real. After each step, what must always hold of the engine's part of the game is checked; a
// failure prints the seed and the steps that led there. XQ_RANDOM_PLAY_SEQUENCES and
// XQ_RANDOM_PLAY_STEPS make the run longer; XQ_RANDOM_PLAY_SEED runs the sequence of that seed
// (and those after it, with XQ_RANDOM_PLAY_SEQUENCES).
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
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

// The window as far as the checks need it: what status pane 1 said at the last refresh.
class ShowingHost : public FakeGameHost {
 public:
  void Refresh(const ChangeSet& changes) override {
    FakeGameHost::Refresh(changes);
    if (controller) shownStatus = controller->EngineStatus();
    refreshes.clear();
  }

  const CGameController* controller = nullptr;
  std::u16string shownStatus;
};

// One game session from a fresh start: the document, the engine thread on engine "a", the
// controller, and the window's thread, which is the test's own.
class Sequence {
 public:
  Sequence(unsigned seed, const TempProgramDir& dir) : random_(seed), dir_(dir) {
    ai_.engine = std::make_shared<CUcciEngine>(UcciEngineLimits{.quitWait = kWaitLimit});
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

  // Starts engine "a" and waits for its handshake; false when it did not come.
  bool Start() {
    if (ai_.engine->Launch((dir_.Path() / "engine" / "a").string()) != 0 || thread_.Start(ai_) != 0) return false;
    return PumpUntil([&] { return identified_; });
  }

  // Takes steps at random; the failure, or nothing when everything held.
  std::string Run(int steps) {
    for (int i = 0; i < steps && failure_.empty(); ++i) {
      const Step& step = PickStep();
      Log(step.name);
      step.run();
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
         << "\n  the end of what the fake received:\n"
         << received.substr(received.size() > 800 ? received.size() - 800 : 0);
    return text.str();
  }

 private:
  struct Step {
    const char* name;
    int weight;
    std::function<void()> run;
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
            (session_.AnalysisOn() ? ", analysing" : "") + (session_.PonderOn() ? ", ponder" : "") + "]";
    log_lines_.push_back(std::move(line));
    if (log_lines_.size() > 60) log_lines_.pop_front();
  }
  void Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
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
  // The reply the engine guessed for the shown position, if it made one for it.
  Move GuessForShown() const {
    const CMoveNode& node = *Game().Current();
    if (!node.parent) return MOVE_NONE;
    const std::string previous = NodeGetUcciPosition(*node.parent);
    if (!answered_.contains(previous)) return MOVE_NONE;
    const LegalAnswer answer = PickLegalAnswer(previous);
    return answer.move == node.move ? answer.reply : MOVE_NONE;
  }

  std::string GuessStory() const {
    const CMoveNode& node = *Game().Current();
    if (!node.parent) return " at the start";
    const std::string previous = NodeGetUcciPosition(*node.parent);
    const LegalAnswer answer = PickLegalAnswer(previous);
    return "; answered " + std::to_string(answered_.contains(previous)) + ", answer " + MoveToIccs(answer.move) + " " +
           MoveToIccs(answer.reply);
  }

  // What the window does with each message of the engine thread; a best move is watched.
  void Deliver(const ThreadMessage& message) {
    if (message.id == WM_ENGINE_UCCIOK) identified_ = true;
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
    answered_.insert(before);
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
    if (session_.State() == EngineState::Pondering && !session_.AnalysisOn()) {
      const std::string sent = LastSentPosition(dir_.Read(log_name_));
      const Move guess = GuessForShown();
      if (sent != Shown() && !(guess != MOVE_NONE && sent == BuildEnginePosition(Shown(), true, guess)))
        return Fail("the engine ponders \"" + sent + "\" while \"" + Shown() + "\" is shown" + GuessStory());
    }
    const std::u16string working = GetLangText(u"Mainframe", u"ai_working");
    if (!PumpUntil([&] { return !host_.shownStatus.starts_with(working) || Searching(); }))
      return Fail("status pane 1 says the engine works while no search runs");
  }

  // The engine plays the side to move of a game that goes on: its move comes. Engine "b" thinks
  // until it is stopped, so the person asks it for its move at once.
  void WaitForTheEngine() {
    Settle();
    if (!EngineOwesAMove()) return;
    const std::string shown = Shown();
    if (ai_.engine->GetEnginePath().ends_with("/b")) {
      controller_.OnMoveNow();
      host_.RunLater();
    }
    if (!PumpUntil([&] { return !EngineOwesAMove() || Shown() != shown; }))
      Fail("the engine is to move and no move comes");
  }

  std::mt19937 random_;
  const TempProgramDir& dir_;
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
  std::set<std::string> answered_;  // the shown positions whose engine move was played
  std::deque<std::string> log_lines_;
  std::string failure_;

  const std::vector<Step> steps_{
      {"a move", 12, [this] { PlayAnyMove(); }},
      {"the engine's guess", 8,
       [this] {
         if (const Move guess = GuessForShown(); guess != MOVE_NONE) Click(guess);
       }},
      {"wait for the engine", 8, [this] { WaitForTheEngine(); }},
      {"F2", 4, [this] { controller_.OnThinkSide(RED); }},
      {"F3", 4, [this] { controller_.OnThinkSide(BLACK); }},
      {"F4", 4, [this] { controller_.OnTogglePonder(); }},
      {"F5", 4, [this] { controller_.OnMoveNow(); }},
      {"F5's wait is over", 3, [this] { host_.RunLater(); }},
      {"F6", 4, [this] { controller_.OnTakeBack(); }},
      {"F7", 2, [this] { controller_.OnAnalyze(); }},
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
      {"another engine", 1, [this] { controller_.SwitchEngine(Chance(1, 2) ? "a" : "b"); }},
      {"resign", 1, [this] { controller_.OnResign(); }},
  };
};

class RandomPlayTest : public ControllerTest {
 protected:
  void SetUp() override {
    // An engine that answers after a short while, one that thinks until it is stopped, and a
    // book for the first moves.
    for (const char* name : {"a", "b"})
      WriteScript(dir, std::string("engine/") + name,
                  std::string("exec '") + XQ_FAKE_UCCI_ENGINE + "' --legal --pid '" +
                      (dir.Path() / "engine.pid").string() + "' --log '" + (dir.Path() / "fake.log").string() + "' " +
                      (name[0] == 'a' ? "--delay 5" : "--infinite"));
    CGameChess line;
    const std::filesystem::path book = dir.Path() / "openbook" / "vqchess.obk";
    std::filesystem::create_directories(book.parent_path());
    BookFile file(book.string());
    for (const char* move : {"h2e2", "h9g7", "h0g2"}) {
      file.Add(Row(BookKey(line.Current()->position), move, 100));
      line.AddMove(*line.Current(), M(move));
    }
    ControllerTest::SetUp();
    setup.engine.name = "a";
  }
};

TEST_F(RandomPlayTest, WhatMustAlwaysHoldHoldsAfterEveryStep) {
  const int first = EnvNumber("XQ_RANDOM_PLAY_SEED", 1);
  const int sequences = EnvNumber("XQ_RANDOM_PLAY_SEQUENCES", std::getenv("XQ_RANDOM_PLAY_SEED") ? 1 : 100);
  const int steps = EnvNumber("XQ_RANDOM_PLAY_STEPS", 200);
  for (int seed = first; seed < first + sequences; ++seed) {
    setup.openbook.use = seed % 2 == 0;
    setup.engine.name = "a";
    Sequence sequence(unsigned(seed), dir);
    ASSERT_TRUE(sequence.Start()) << "seed " << seed;
    const std::string failure = sequence.Run(steps);
    ASSERT_TRUE(failure.empty()) << "seed " << seed << ": " << failure;
  }
}

}  // namespace
