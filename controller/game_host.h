// What the game controller and the engine session ask of the window: boxes, sounds, timers,
// the comment the person typed, the file to open, the CBL game list, and the refresh after each
// change. Refresh alone brings the window's widgets to the session's state; the other calls are
// events the window takes as they come (a box, a sound, a point of the score chart, an engine's
// reply).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "change_set.h"

class CGameChess;

class IGameHost {
 public:
  virtual ~IGameHost() = default;

  // A box with the program's caption and an OK button.
  virtual void ShowMessage(const std::u16string& text) = 0;
  // A question with Yes and No buttons: true for Yes.
  virtual bool AskYesNo(const std::u16string& text) = 0;
  virtual void PlaySound(const std::filesystem::path& file) = 0;
  // Runs task on the window's thread after ms, unless the window has gone meanwhile.
  virtual void RunLater(int ms, std::function<void()> task) = 0;
  // The comment typed since it was shown, in UTF-8; false when nothing was typed.
  virtual bool TakeEditedComment(std::string& text) = 0;
  enum class CblChoice { Chosen, NoneChosen, Unreadable };
  // Reads the CBL library file and lets the person pick one of its games into scratch.
  virtual CblChoice ChooseCblGame(const std::filesystem::path& path, CGameChess& scratch) = 0;
  // Lets the person choose a game file to open; empty when none was chosen.
  virtual std::filesystem::path ChooseGameFile() = 0;
  // A point of the score chart: the ply and the score in red's view.
  virtual void AddScorePoint(int ply, int redScore) = 0;
  // A reply of the engine to commands the person sent it.
  virtual void ShowEngineReply(const std::u16string& text) = 0;
  // Brings the board, the lists, the panes, the status bar, the title and the commands up to
  // date with the controller's state, redoing what the changes name.
  virtual void Refresh(const ChangeSet& changes) = 0;
};
