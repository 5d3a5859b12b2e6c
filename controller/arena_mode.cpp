/*
 * Runs arena games against the engine one after another, keeping the player's level and a win,
 * loss and draw count per level in the setup manager's arena data. OnArenaStart switches the frame
 * to arena mode and starts the first game. Each game is set up in a deferred action that runs only
 * once the engine has stopped. OnArenaGameOver counts the result, may raise the level, and starts
 * the next game. OnArenaEnd stops the engine and returns to normal mode.
 */
#include "arena_mode.h"

#include <algorithm>

#include "game_controller.h"
#include "lang_mng.h"
#include "setup_manager.h"

CArenaMode::CArenaMode(CGameController& controller) : controller_(controller.ModeSteps({})) {}

void CArenaMode::OnArenaStart() {
  controller_.SetMode(FrameMode::Arena);
  StartArenaGame();
}

void CArenaMode::StartArenaGame() {
  DeferredAction action;
  action.apply = [this] {
    CSetupManagerEx* setup = GetSetupManager();
    if (!setup) return;
    // A stored grade outside the range is pulled to its nearest end, so it can always index the
    // record and the time table.
    const int grade = std::clamp(setup->arena.grade, ARENA_GRADE_RANGE.lo, ARENA_GRADE_RANGE.hi);
    // Grades past the end of ArenaLevelTimes leave the setup's time limit as it was.
    const bool timed = grade < static_cast<int>(ArenaLevelTimes.size());
    if (timed) {
      setup->timelimit.mode = TIME_PER_GAME;
      setup->timelimit.ps.minu = ArenaLevelTimes[static_cast<std::size_t>(grade)].minutes;
      setup->timelimit.ps.plusec = ArenaLevelTimes[static_cast<std::size_t>(grade)].increment;
    }
    // Any colour other than BLACK makes the player red.
    const Color player = setup->arena.color == BLACK ? BLACK : RED;
    CGameHeader header = controller_.Game().header;
    (player == RED ? header.red : header.black) = setup->arena.nickname;
    controller_.SetHeader(std::move(header));
    // The higher levels think on the player's time too.
    controller_.PlayEngineSide(~player, timed ? std::nullopt : std::optional<bool>(true));
    const std::u16string title = GetLangText(u"DlgArena", u"title");
    if (player == RED) {
      controller_.SetTitle(WindowTitle::Named(GetLangText(u"DlgArena", u"your_turn") + u" - " + title));
    } else {
      controller_.SetTitle(WindowTitle::Named(title));
      // When the player is black, the engine is red and moves first.
      controller_.RequestEngineMove(MOVE_NONE);
    }
  };
  controller_.RequestEngineStopForAction(std::move(action));
}

void CArenaMode::OnArenaGameOver(ArenaResult result) {
  CSetupManagerEx* setup = GetSetupManager();
  // A finished arena game counts once, whatever happens on its board until the next one starts.
  if (!setup || controller_.IsGameOver()) return;
  controller_.MarkGameOver();
  const int grade = std::clamp(setup->arena.grade, ARENA_GRADE_RANGE.lo, ARENA_GRADE_RANGE.hi);
  const int index = static_cast<int>(result);
  // The result's enum value is the column: Win 0, Loss 1, Draw 2.
  ++setup->arena.record[static_cast<std::size_t>(grade)][static_cast<std::size_t>(index)];
  // A draw raises only grades below 5. For example, a draw at grade 3 gives 4, a draw at grade 5
  // stays at 5, and a win at the top grade stays at the top.
  if (result == ArenaResult::Win || (result == ArenaResult::Draw && grade < 5))
    setup->arena.grade = std::min(grade + 1, ARENA_GRADE_RANGE.hi);
  StartArenaGame();
}

void CArenaMode::OnArenaEnd() {
  controller_.RequestEngineStop();
  controller_.SetMode(FrameMode::Normal);
}
