// Setting up a position: pieces are taken from a hand of buttons or lifted off the board and
// put on any square; the side to move is chosen and the board can be turned. OK starts a new
// game from the position, but only from one that the rules accept.
#pragma once

#include <QCursor>
#include <array>
#include <cstdint>

#include "board_marks.h"
#include "types.h"
#include "vq_sub_dlg.h"

class CBoardWidget;
class CGameChess;
class CPosition;
class QCheckBox;

class CDlgPutGame : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE = 170;
  // The piece size of the set-up board, whatever the board-size setting says.
  static constexpr int PIECE_SIZE = 36;

  // OK replaces `game` (its header stays) with a game from the set-up position. The board
  // starts as `start`; `orientation` is the board view's.
  CDlgPutGame(CGameChess& game, const CPosition& start, BoardOrientation orientation, QWidget* parent = nullptr);

  const std::array<std::uint8_t, SQUARE_NB>& Board() const { return board_; }
  // The piece held, EMPTY for none.
  Piece PieceInHand() const { return hand_; }
  // Red or black at the bottom.
  BoardOrientation Orientation() const { return orientation_; }

 protected:
  void OnOK() override;
  void OnCancel() override { EndCancel(); }
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void AddPieceButtons(QWidget* group, Color side);
  void Take(Piece piece);
  void DropHand();
  void OnBoardPressed(Qt::MouseButton button, QPoint point);
  void OnTurnBoard();
  // The square of a click, SQ_NONE outside the board.
  Square HitSquare(QPoint point) const;
  void Redraw();

  CGameChess& game_;
  std::array<std::uint8_t, SQUARE_NB> board_{};
  Piece hand_ = EMPTY;
  BoardOrientation orientation_;
  CBoardWidget* boardView_;
  QCheckBox* blackFirst_;
  QCheckBox* turnBoard_;
};
