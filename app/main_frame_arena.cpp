// Arena mode: game after game against the engine, level by level.
#include <algorithm>

#include "lang_text.h"
#include "main_frame.h"
#include "vq_ui_view.h"
#include "vq_ui_app.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"

void CMainFrame::StartArenaGame() {
  // Commands stay disabled for the whole arena game, and OnArenaEnd enables them again. The setup
  // runs only after the engine has stopped, as the action deferred through
  // RequestEngineStopForAction.
  DisableAllCommands();
  DeferredAction action;
  action.apply = [this] {
    CSetupManagerEx* setup = GetSetupManager();
    if (!setup) return;
    // The stored grade is clamped before it indexes the level table. A grade past the table's end
    // keeps the current time control and turns on pondering instead.
    const int grade = std::clamp(setup->arena.grade, ARENA_GRADE_RANGE.lo, ARENA_GRADE_RANGE.hi);
    if (grade < static_cast<int>(ArenaLevelTimes.size())) {
      setup->timelimit.mode = TIME_PER_GAME;
      setup->timelimit.ps.minu = ArenaLevelTimes[static_cast<std::size_t>(grade)].minutes;
      setup->timelimit.ps.plusec = ArenaLevelTimes[static_cast<std::size_t>(grade)].increment;
    }
    // Any colour other than BLACK makes the person Red. The engine takes the other side, and the
    // person's nickname goes into the header on their own side.
    const Color player = setup->arena.color == BLACK ? BLACK : RED;
    CGameHeader& header = doc_.Game().header;
    (player == RED ? header.red : header.black) = setup->arena.nickname;
    UpdateEngineRequests(
        [grade, player](AiGameState& game) {
          if (grade >= static_cast<int>(ArenaLevelTimes.size())) game.ponder = true;
          game.engineSide = player == RED ? BLACK : RED;
        },
        false);
    view_->ShowHeader();
    ShowTimeControlPane();
    const QString title = LangText(u"DlgArena", u"title");
    // A Red player is told it is their turn. With a Black player the engine is asked for the first
    // move at once.
    if (player == RED) {
      setWindowTitle(LangText(u"DlgArena", u"your_turn") + " - " + title + " - " + baseTitle_);
    } else {
      setWindowTitle(title + " - " + baseTitle_);
      RequestEngineMove(MOVE_NONE);
    }
  };
  RequestEngineStopForAction(std::move(action));
}

void CMainFrame::OnArenaGameOver(int result) {
  CSetupManagerEx* setup = GetSetupManager();
  // A finished arena game counts once, whatever happens on its board until the next one starts.
  if (!setup || gameOver_ || result < 0 || result > 2) return;
  gameOver_ = true;
  const int grade = std::clamp(setup->arena.grade, ARENA_GRADE_RANGE.lo, ARENA_GRADE_RANGE.hi);
  ++setup->arena.record[static_cast<std::size_t>(grade)][static_cast<std::size_t>(result)];
  // For example, grade 4 with result 2 rises to 5, while grade 5 with result 2 stays. Result 0
  // raises any grade, up to the top of the range.
  if (result == 0 || (result == 2 && grade < 5)) setup->arena.grade = std::min(grade + 1, ARENA_GRADE_RANGE.hi);
  StartArenaGame();
}

void CMainFrame::OnArenaEnd() {
  RequestEngineStop();
  EnableAllCommands();
  mode_ = FrameMode::Normal;
}
