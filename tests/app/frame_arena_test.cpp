/*
 * Drives the arena mode through the main frame's commands against a harness engine started with
 * "--infinite", checking the clock, the sides, the title, which commands and toolbar lists are
 * enabled, the grade ladder and the results record. The fixture starts the application and waits
 * for the engine's set-up before any test runs. Each test starts the arena by filling the setup
 * manager's arena fields and accepting the dialog through the harness's modal seam. Settle waits
 * on the engine thread after every step that ends a game, so later checks read the next game's
 * state.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <span>

#include "app_harness.h"
#include "arena_mode.h"
#include "command_ids.h"
#include "control_helpers.h"
#include "game_controller.h"
#include "lang_text.h"
#include "main_frame.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"

namespace {

class FrameArena : public ::testing::Test {
 protected:
  void SetUp() override {
    h.AddEngine("vqchess", {"--infinite"});
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
    setup = GetSetupManager();
    // Waiting for "setoption hash" in what the engine received ensures the engine's start-up has
    // been sent before a test issues any command.
    ASSERT_TRUE(WaitFor([&] { return h.Received().find("setoption hash") != std::string::npos; }));
  }

  // Starts the arena at a level, the player playing red, through its dialog.
  void StartArena(int grade) {
    setup->arena.grade = grade;
    setup->arena.color = RED;
    setup->arena.nickname = "player";
    // The modal seam answers the arena dialog as accepted at once, so it never blocks and the
    // fields set above stand as the person's choice.
    h.seams.modal = [](QDialog&) { return QDialog::Accepted; };
    frame->Commands().Run(ID_ARENA_START);
    Settle();
  }
  // Waits for the stop and the next game's set-up.
  void Settle() { ASSERT_TRUE(h.WaitForEngineThread()); }
  CGameController& C() const { return *h.app->Controller(); }
  // The record is indexed first by grade, then by the result's value; the resignation test reads
  // index 1 as the count of losses.
  const std::array<int, 3>& Record(int grade) const { return setup->arena.record[static_cast<std::size_t>(grade)]; }

  AppHarness h;
  CMainFrame* frame = nullptr;
  CSetupManagerEx* setup = nullptr;
};

TEST_F(FrameArena, AGameAtALevelSetsTheClockTheSidesAndTheTitle) {
  StartArena(3);
  EXPECT_EQ(C().Mode(), FrameMode::Arena);
  // At grade 3 the arena switches the clock to a per-game limit with these values.
  EXPECT_EQ(setup->timelimit.mode, TIME_PER_GAME);
  EXPECT_EQ(setup->timelimit.ps.minu, 18);
  EXPECT_EQ(setup->timelimit.ps.plusec, 5);
  EXPECT_EQ(C().Engine().Side(), BLACK);
  EXPECT_EQ(h.app->Doc()->Game().header.red, "player");
  EXPECT_TRUE(frame->windowTitle().startsWith(LangText(u"DlgArena", u"your_turn")));
  EXPECT_FALSE(frame->Commands().Action(ID_SETTINGS)->isEnabled());
  EXPECT_TRUE(frame->Commands().Action(ID_NEW_GAME)->isEnabled());
}

// Every command the arena keeps off is on before it, off for its whole run, from game to game,
// and on again after it; the commands it leaves the person stay on.
TEST_F(FrameArena, TheArenaKeepsItsCommandsOffForItsWholeRun) {
  // Each of these must be enabled before the arena, so the later checks show that the arena itself
  // turns them off.
  const int locked[] = {ID_FILE_OPEN,   ID_SETUP_CURRENT,   ID_SETUP_START,  ID_SETUP_KINGS, ID_THINK_RED,
                        ID_THINK_BLACK, ID_PONDER,          ID_MOVE_NOW,     ID_TAKE_BACK,   ID_ANALYZE,
                        ID_BOOK_TOGGLE, ID_ENGINE_COMMANDS, ID_GAME_LIBRARY, ID_SETTINGS,    ID_ENGINE_LIST,
                        ID_THREAD_LIST, ID_CONN_START,      ID_ENGINE_MATCH};
  const int open[] = {ID_NEW_GAME, ID_RESIGN, ID_FILE_SAVE, ID_PASTE_FEN};
  const auto expectEnabled = [this](std::span<const int> ids, bool enabled, const char* when) {
    for (int id : ids) EXPECT_EQ(frame->Commands().Action(id)->isEnabled(), enabled) << id << " " << when;
  };
  expectEnabled(locked, true, "before the arena");
  StartArena(0);
  expectEnabled(locked, false, "in the arena");
  expectEnabled(open, true, "in the arena");
  frame->Commands().Run(ID_RESIGN);
  Settle();
  expectEnabled(locked, false, "in the arena's next game");
  // Checked on its own because the locked list requires its commands to be on before the arena.
  EXPECT_FALSE(frame->Commands().Action(ID_CONN_END)->isEnabled());
  frame->Commands().Run(ID_ARENA_END);
  Settle();
  expectEnabled(locked, true, "after the arena");
}

// The toolbar's engine and thread lists are off for the whole arena, and on again after it.
TEST_F(FrameArena, TheToolbarsListsAreOffInTheArena) {
  const auto lists = [this] {
    return std::pair{frame->findChild<QComboBox*>(ControlName(ID_ENGINE_LIST))->isEnabled(),
                     frame->findChild<QComboBox*>(ControlName(ID_THREAD_LIST))->isEnabled()};
  };
  EXPECT_EQ(lists(), std::pair(true, true));
  StartArena(0);
  EXPECT_EQ(lists(), std::pair(false, false));
  frame->Commands().Run(ID_ARENA_END);
  Settle();
  EXPECT_EQ(lists(), std::pair(true, true));
}

TEST_F(FrameArena, ResultsClimbTheLadder) {
  struct Step {
    int grade;
    ArenaResult result;
    int nextGrade;
  };
  // Each step traces the ladder: a win at 2 climbs to 3, a draw at 6 stays at 6 while a draw at 3
  // climbs to 4, a win at 9 stays at 9, and a loss at 4 stays at 4.
  for (const Step& s : {Step{2, ArenaResult::Win, 3}, Step{6, ArenaResult::Draw, 6}, Step{3, ArenaResult::Draw, 4},
                        Step{9, ArenaResult::Win, 9}, Step{4, ArenaResult::Loss, 4}}) {
    // The label is grade times ten plus the result's value, so a loss at grade 4 shows as 41.
    SCOPED_TRACE(s.grade * 10 + static_cast<int>(s.result));
    StartArena(s.grade);
    // Reading the count first keeps the check independent of results recorded by earlier steps.
    const int before = Record(s.grade)[static_cast<std::size_t>(s.result)];
    h.app->Arena()->OnArenaGameOver(s.result);
    // A finished game counts once, whatever ends it again before the next one.
    h.app->Arena()->OnArenaGameOver(s.result);
    Settle();
    EXPECT_EQ(Record(s.grade)[static_cast<std::size_t>(s.result)], before + 1);
    EXPECT_EQ(setup->arena.grade, s.nextGrade);
    // A ply count of 0 shows that the next game has already been set up by the time Settle
    // returns.
    EXPECT_EQ(h.app->Doc()->Game().Current()->state.plyCount, 0);
    frame->Commands().Run(ID_ARENA_END);
    Settle();
  }
}

TEST_F(FrameArena, ResignationIsALossAndTheEndEnablesTheCommands) {
  StartArena(1);
  frame->Commands().Run(ID_RESIGN);
  Settle();
  EXPECT_EQ(Record(1)[1], 1);
  EXPECT_EQ(setup->arena.grade, 1);
  frame->Commands().Run(ID_ARENA_END);
  Settle();
  EXPECT_EQ(C().Mode(), FrameMode::Normal);
  EXPECT_TRUE(frame->Commands().Action(ID_SETTINGS)->isEnabled());
}

TEST_F(FrameArena, ArenaAndConnectionExcludeEachOther) {
  StartArena(0);
  // While the arena runs, the connection command is refused and the mode stays Arena.
  frame->Commands().Run(ID_CONN_START);
  EXPECT_EQ(C().Mode(), FrameMode::Arena);
  frame->Commands().Run(ID_ARENA_END);
  Settle();
  // A connector script that exits at once is enough for the connection mode to start.
  WriteScript(h.dir, "connector", "exit 0");
  frame->Commands().Run(ID_CONN_START);
  ASSERT_EQ(C().Mode(), FrameMode::Connection);
  // Clearing the boxes leaves only the one raised by the arena start for the check below.
  h.seams.boxes.clear();
  h.seams.modal = [](QDialog&) { return QDialog::Accepted; };
  frame->Commands().Run(ID_ARENA_START);
  EXPECT_EQ(C().Mode(), FrameMode::Connection);
  EXPECT_EQ(h.seams.BoxTexts(), QStringList{LangText(u"Mainframe", u"conn_stop_conn")});
  frame->Commands().Run(ID_CONN_END);
}

}  // namespace
