// The move pane: the legal-move list of the shown position and the user's book edits. The
// frame fills the list, plays the move of playMove when the user may move, and shows the
// outcome of toggleValid and setScore in the list once the book has taken them.
#pragma once

#include <QWidget>
#include <cstdint>

#include "types.h"

class CDlgLegalMove;
class CListLegalMove;

class CWorkSpaceBarMl : public QWidget {
  Q_OBJECT

 public:
  explicit CWorkSpaceBarMl(QWidget* parent = nullptr);

  // The list the frame fills (FillFromBook) after each move, browse step and refresh.
  CListLegalMove* List() const;

 signals:
  // A double-click on a move: the frame plays it when the user may move now.
  void playMove(Move move);
  void toggleValid(Move move, int row, std::uint64_t bookKey);
  void setScore(Move move, int score, std::uint64_t bookKey);

 private:
  CDlgLegalMove* dialog_;
};
