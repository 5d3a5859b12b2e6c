// Who may move: the person's picks and moves, wherever they enter, against the engine's side,
// its search, connection mode and the end of the game.
#include "modes_fixture.h"

namespace {

// Red mates with e7e8: the pawn checks, guarded by the chariot on e1.
constexpr const char* kMateInOne = "4k4/9/4P4/9/9/9/9/9/4R4/3K1R3 w - - 0 1";

class PersonMovesTest : public ModesTest {
 protected:
  void SetEngineSide(Color side) {
    std::unique_lock lock(ai.lock);
    ai.game.engineSide = side;
  }
};

// However the game ended, the board takes no pick and no move until a new game.
TEST_F(PersonMovesTest, AfterEveryEndAClickMarksNothing) {
  struct Case {
    const char* name;
    std::function<void()> end;
    const char* piece;  // of the side to move once the game is over
    const char* target;
  };
  const Case cases[] = {
      {"mate",
       [this] {
         Paste(kMateInOne);
         Play("e7e8");
       },
       "e9", "d9"},
      {"resignation",
       [this] {
         Play("h2e2");
         controller->OnBoardClick(Sq("h9"));  // a pick the end drops
         EXPECT_EQ(controller->Marks().selected, Sq("h9"));
         controller->OnResign();
       },
       "h9", "g7"},
      {"the draw rule",
       [this] {
         setup.var.judgedraw = true;
         Paste("3k5/9/9/9/9/r8/9/9/R8/4K4 w - - 0 1");
         for (int i = 0; i < 30; ++i) Play("a1a2 a4a3 a2a1 a3a4");
         controller->OnBoardClick(SQ_NONE);
       },
       "a1", "a2"},
      {"the connector's end",
       [this] {
         StartConnection();
         connection->OnConnMessage(ConnNotice::Received, std::string("A006\x02", 5));
       },
       "h2", "e2"},
      {"the arena's loss",
       [this] {
         setup.arena.color = RED;
         arena->OnArenaStart();
         EngineIdle();
         controller->OnBoardClick(Sq("h2"));  // a pick the end drops
         EXPECT_EQ(controller->Marks().selected, Sq("h2"));
         controller->OnResign();  // the next game waits for the engine to stop
       },
       "h2", "e2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.end();
    ASSERT_TRUE(controller->IsGameOver());
    const int plies = Plies();
    controller->OnBoardClick(Sq(c.piece));
    EXPECT_NE(controller->Marks().selected, Sq(c.piece));
    controller->OnBoardClick(Sq(c.target));
    controller->OnPlayMoveMessage(MakeMove(Sq(c.piece), Sq(c.target)));
    EXPECT_EQ(Plies(), plies);
    if (controller->Mode() == FrameMode::Arena) arena->OnArenaEnd();
    if (controller->Mode() == FrameMode::Connection) EndConnection();
    controller->OnNewGame();
    EngineIdle();
    setup.var.judgedraw = false;
  }
}

// The pick rule: the side the engine plays takes no pick, for red and for black alike, unless
// the engine only analyses.
TEST_F(PersonMovesTest, ThePickRuleForEachSide) {
  struct Case {
    const char* name;
    const char* moves;
    Color engineSide;
    bool analysis;
    const char* piece;
    bool picked;
  };
  const Case cases[] = {
      {"red to move, the engine plays red", "", RED, false, "h2", false},
      {"black to move, the engine plays black", "h2e2", BLACK, false, "h9", false},
      {"red to move, the engine plays black", "", BLACK, false, "h2", true},
      {"black to move, the engine plays red", "h2e2", RED, false, "h9", true},
      {"black to move, the engine analyses", "h2e2", NO_COLOR, true, "h9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGameWith(c.moves);
    SetEngineRole(c.engineSide, c.analysis, c.analysis ? EngineState::Pondering : EngineState::Idle);
    controller->OnBoardClick(Sq(c.piece));
    EXPECT_EQ(controller->Marks().selected == Sq(c.piece), c.picked);
    SetEngineState(EngineState::Idle);
  }
}

// The board and the move pane enter the person's moves under one rule.
TEST_F(PersonMovesTest, ThePersonsMovesPassOneRuleWhereverTheyEnter) {
  struct Case {
    const char* name;
    std::function<void()> before;
    bool plays;
    bool refusedWithBox;
  };
  const Case cases[] = {
      {"nothing in the way", [] {}, true, false},
      {"the engine plays red", [this] { SetEngineSide(RED); }, false, false},
      {"the engine thinks", [this] { SetEngineState(EngineState::Thinking); }, false, false},
      {"the engine ponders on the person's time",
       [this] {
         SetEngineSide(BLACK);
         SetEngineState(EngineState::Pondering);
       },
       true, false},
      {"connection mode", [this] { StartConnection(); }, false, true},
  };
  using Enter = std::function<void()>;
  const std::pair<const char*, Enter> entries[] = {
      {"board", [this] { Play("h2e2"); }},
      {"move pane", [this] { controller->OnPlayMoveMessage(M("h2e2")); }},
  };
  for (const auto& [entry, enter] : entries) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(entry) + ", " + c.name);
      controller->OnNewGame();
      EngineIdle();
      host.messages.clear();
      c.before();
      enter();
      EXPECT_EQ(Plies(), c.plays ? 1 : 0);
      EXPECT_EQ(host.messages.size(), c.refusedWithBox ? 1u : 0u);
      if (c.refusedWithBox) {
        EXPECT_EQ(host.messages[0], Text(u"Mainframe", u"conn_stop_conn"));
        EXPECT_EQ(controller->Marks().selected, SQ_NONE) << "the pick goes with the refusal";
      }
      SetEngineSide(NO_COLOR);
      SetEngineState(EngineState::Idle);
      if (controller->Mode() == FrameMode::Connection) EndConnection();
    }
  }
}

// A stored comment is a step: the window hears of it, and the move's row is written again.
TEST_F(PersonMovesTest, AStoredCommentIsRefreshed) {
  Play("h2e2 h9g7");
  host.refreshes.clear();
  host.typed = "note";
  controller->StoreComment();
  EXPECT_EQ(Game().Current()->comment, "note");
  ASSERT_EQ(host.refreshes.size(), 1u);
  EXPECT_EQ(host.refreshes[0].lineFrom, 2);
  controller->StoreComment();  // nothing typed since
  EXPECT_EQ(host.refreshes.size(), 2u);
  EXPECT_EQ(host.refreshes[1].lineFrom, ChangeSet::LINE_UNCHANGED);
}

}  // namespace
