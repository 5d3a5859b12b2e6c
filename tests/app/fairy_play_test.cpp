// A real game through the frame against Debian's fairy-stockfish, with short time limits.
#include <gtest/gtest.h>

#include "app_harness.h"
#include "command_ids.h"
#include "game_controller.h"
#include "main_frame.h"
#include "person_steps.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"

namespace {

TEST(FairyStockfishGame, TenMovesThroughTheFrame) {
  AppHarness h;
  std::filesystem::create_directories(h.dir.Path() / "engine");
  std::filesystem::create_symlink("/usr/games/fairy-stockfish", h.dir.Path() / "engine" / "vqchess");
  ASSERT_TRUE(h.Start());
  CSetupManagerEx& setup = *GetSetupManager();
  setup.timelimit.mode = TIME_PER_MOVE;
  setup.timelimit.td = {1, 6};
  setup.openbook.use = false;
  CMainFrame& frame = *h.app->Frame();
  CGameController& controller = *h.app->Controller();
  const CGameChess& game = h.app->Doc()->Game();
  frame.Commands().Run(ID_THINK_BLACK);
  for (int ply = 0; ply < 12 && !controller.IsGameOver(); ply += 2) {
    // Red plays its first legal move in the generator's order; the engine answers.
    ASSERT_FALSE(h.app->Doc()->LegalMoves().empty());
    PlayAsPerson(controller, *h.app->Doc()->LegalMoves().begin());
    ASSERT_EQ(game.Current()->state.plyCount, ply + 1);
    ASSERT_TRUE(WaitFor([&] { return game.Current()->state.plyCount == ply + 2 || controller.IsGameOver(); }));
  }
  EXPECT_GE(game.Current()->state.plyCount, 10);
  EXPECT_TRUE(h.seams.boxes.empty());
}

}  // namespace
