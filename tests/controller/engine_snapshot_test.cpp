// What the engine thread is handed: every wake carries the game as it is on the board, whatever
// changed it last and whatever woke the thread.
#include <filesystem>
#include <functional>

#include "book_key.h"
#include "book_rows.h"
#include "controller_fixture.h"
#include "game_texts.h"

namespace {

// This is red's chariot and king against the lone black king, with red to move. Both the set-up
// case and the paste case must end on exactly this FEN.
constexpr const char* kEndgame = "4k4/9/9/9/9/9/9/9/3R5/3K5 w - - 0 1";

// A book with black's answer to 炮二平五, so that the book can answer for the engine.
class EngineSnapshotTest : public ControllerTest {
 protected:
  void SetUp() override {
    CGameChess line;
    line.AddMove(*line.Current(), M("h2e2"));
    const std::filesystem::path path = dir.Path() / "openbook" / "vqchess.obk";
    std::filesystem::create_directories(path.parent_path());
    // The single row is keyed by the position after h2e2 and answers h9g7 with weight 100.
    BookFile(path.string()).Add(Row(BookKey(line.Current()->position), "h9g7", 100));
    ControllerTest::SetUp();
  }

  AiSearchInput Search() { return Requests().search; }
};

TEST_F(EngineSnapshotTest, EveryWakeHandsTheThreadTheGameOnTheBoard) {
  struct Change {
    const char* name;
    std::function<void()> run;
  };
  const Change changes[] = {
      {"F6 while the engine thinks its move",
       [&] {
         // Black is the engine's side, so the take back comes while the engine is marked as
         // thinking its reply to h2e2.
         controller->OnThinkSide(BLACK);
         Play("h2e2");
         SetEngineState(EngineState::Thinking);
         controller->OnTakeBack();
         SetEngineState(EngineState::Idle);
       }},
      {"the book answers for the engine",
       [&] {
         setup.openbook.use = true;
         controller->RefreshBook();
         controller->OnTogglePonder();
         controller->OnThinkSide(BLACK);
         Play("h2e2");
       }},
      {"a set-up",
       [&] {
         CGameChess game;
         ASSERT_TRUE(game.LoadFen(kEndgame));
         controller->ApplySetupGame(std::move(game));
         ASSERT_EQ(Game().Current()->position.GetFen(), kEndgame);
       }},
      {"a pasted position",
       [&] {
         controller->OnPasteFen(u"4k4/9/9/9/9/9/9/9/3R5/3K5 w - - 0 1");
         EngineIdle();
         ASSERT_EQ(Game().Current()->position.GetFen(), kEndgame);
       }},
  };
  const Change wakes[] = {
      {"a thread count, from the toolbar or the settings", [&] { controller->SetEngineOptions(3); }},
      {"a line of the engine commands", [&] { engine->QueueLines({"isready"}); }},
      {"a line for a busy engine", [&] { engine->StopThenQueue({"isready"}); }},
  };
  // Every change is crossed with every wake, which gives 4 × 3 = 12 cases.
  for (const Change& change : changes) {
    for (const Change& wake : wakes) {
      SCOPED_TRACE(std::string(change.name) + ", then " + wake.name);
      controller->OnNewGame();
      EngineIdle();
      {
        std::unique_lock lock(ai.lock);
        // Clearing the requests under the write lock means a search left over from the last case
        // cannot pass the checks below.
        ai.game = {};
      }
      change.run();
      wake.run();
      const CPosition& shown = Game().Current()->position;
      // Whichever wake came last, its input must be the game as shown, not a position from before
      // the change.
      EXPECT_EQ(Search().position, GameGetUcciPosition(Game()));
      EXPECT_EQ(Search().sideToMove, shown.SideToMove());
      EXPECT_FALSE(Search().timePart.empty());
      setup.openbook.use = false;
      {
        // Puts the requests back to no engine side and no pondering before the next case.
        std::unique_lock lock(ai.lock);
        ai.game.ponder = false;
        ai.game.engineSide = NO_COLOR;
      }
    }
  }
}

// F6's wake already carries the game without the moves taken back.
TEST_F(EngineSnapshotTest, TheTakeBacksWakeCarriesTheGameWithoutTheMovesTakenBack) {
  for (const Color side : {BLACK, RED}) {
    SCOPED_TRACE(side);
    controller->OnNewGame();
    EngineIdle();
    controller->OnThinkSide(side);
    // With the engine on red, it plays h2e2 and the person answers h9g7. With the engine on black,
    // the person's h2e2 is the only ply.
    if (side == RED) EngineMoves("h2e2");
    Play(side == RED ? "h9g7" : "h2e2");
    SetEngineState(EngineState::Thinking);
    (*ai.events)[EVENT_AI_WAKE].Reset();
    controller->OnTakeBack();
    EXPECT_TRUE((*ai.events)[EVENT_AI_WAKE].Wait(std::chrono::milliseconds(0)));
    EXPECT_EQ(Search().position, GameGetUcciPosition(Game()));
    // Red's engine keeps its own h2e2, which is one ply. With the engine on black, the take back
    // leaves the start position.
    EXPECT_EQ(Plies(), side == RED ? 1 : 0);
    SetEngineState(EngineState::Idle);
    controller->OnThinkSide(side);
  }
}

}  // namespace
