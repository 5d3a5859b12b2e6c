// The variation board: a small tool window that replays the engine's newest principal
// variation on a game record of its own, so that stepping through it never touches the
// document's game.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "board_marks.h"
#include "game_chess.h"
#include "types.h"
#include "vq_sub_dlg.h"

class CBoardWidget;

class CDlgAidetailBoard : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE = 207;
  static constexpr int PIECE_SIZE = 27;

  // newestLine gives the newest line of the details pane's ring ("<fen> moves <m1> ...",
  // empty for none); viewOrientation the board view's orientation at the time of a load.
  CDlgAidetailBoard(std::function<std::string()> newestLine, std::function<BoardOrientation()> viewOrientation,
                    QWidget* parent = nullptr);

  // Loads the line as far as its moves are legal and shows its end.
  void LoadPvLine(std::string_view line);
  // Loads the newest line again; an empty one leaves the board as it was.
  void OnFresh();
  // Goes back up to count plies, not past the line's first position.
  void StepBack(int count);
  void StepToStart();
  void StepForward();
  void StepToEnd();

  bool IsLoaded() const { return loaded_; }
  const CGameChess& Game() const { return game_; }
  const CBoardWidget& BoardView() const { return *board_; }

 protected:
  // OK, Cancel and Escape hide the window; it lives as long as the frame.
  void OnOK() override { EndOk(); }
  void OnCancel() override { EndCancel(); }

 private:
  // The frames of the move that led to the shown position, and the position.
  void ShowCurrentNode();

  std::function<std::string()> newestLine_;
  std::function<BoardOrientation()> viewOrientation_;
  bool loaded_ = false;
  CGameChess game_;
  BoardOrientation orientation_ = BoardOrientation::RedBottom;
  CBoardWidget* board_;
};
