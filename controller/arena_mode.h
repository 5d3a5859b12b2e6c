// Arena mode: game after game against the engine, level by level, with a record of wins,
// losses and draws per level.
#pragma once

class CGameController;
class IModeSteps;

// An arena result is an index into a level's record.
enum class ArenaResult : int { Win = 0, Loss = 1, Draw = 2 };

class CArenaMode {
 public:
  // The arena changes the game through the modes' door of controller.
  explicit CArenaMode(CGameController& controller);

  // The arena dialog has stored the player and the level: the first game starts.
  void OnArenaStart();
  void StartArenaGame();
  void OnArenaGameOver(ArenaResult result);
  void OnArenaEnd();

 private:
  IModeSteps& controller_;
};
