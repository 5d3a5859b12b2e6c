// The move pane: the legal-move list of the shown position and the user's book edits. The
// frame fills the list, plays the move of playMove when the user may move, and answers
// toggleValid and setScore with ToggleBookMoveValid and SetBookMoveScore.
#pragma once

#include <QWidget>

#include <cstdint>

#include "position.h"

class CDlgLegalMove;
class CListLegalMove;
class COpenbookCenter;

class CWorkSpaceBarMl : public QWidget {
  Q_OBJECT

 public:
  explicit CWorkSpaceBarMl(QWidget* parent = nullptr);

  // The list the frame fills (FillFromBook) after each move, browse step and refresh.
  CListLegalMove* List() const;

  // The book edits, for the frame's current position. bookKey comes with the signal: the
  // key of the position shown at the click. When the position has changed since, the map
  // and the rows belong to another position and the edit is dropped, as it is without a
  // book centre; false then. A write the book file refuses still shows in map and list.

  // Toggles the move's valid mark in the map and in the book and shows it in the row.
  bool ToggleBookMoveValid(COpenbookCenter* center, const CPosition& current, std::uint64_t bookKey, Move move,
                           int row);
  // Sets the move's score in the map and in the book and shows it.
  bool SetBookMoveScore(COpenbookCenter* center, const CPosition& current, std::uint64_t bookKey, Move move, int score);

 signals:
  // A double-click on a move: the frame plays it when the user may move now.
  void playMove(Move move);
  void toggleValid(Move move, int row, std::uint64_t bookKey);
  void setScore(Move move, int score, std::uint64_t bookKey);

 private:
  CDlgLegalMove* dialog_;
};
