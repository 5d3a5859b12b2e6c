// The list of the shown position's legal moves with what the book knows of each. A click
// waits one double-click interval: a double-click plays the move, a single click on the
// valid column toggles the book mark, one on the score column asks for a new score.
#pragma once

#include <QIcon>
#include <QTableWidget>
#include <cstdint>
#include <optional>

#include "book_entry.h"
#include "position.h"

class CListLegalMove : public QTableWidget {
  Q_OBJECT

 public:
  enum Column { COL_KEY, COL_MOVE, COL_SCORE, COL_RED_WINS, COL_DRAWS, COL_BLACK_WINS, COL_VALID, COL_COMMENT };

  explicit CListLegalMove(QWidget* parent = nullptr);

  void InitColumns();
  void ApplyColumnTexts();
  void SetValidIcon(const QIcon& icon) { validIcon_ = icon; }
  // Refills the list: the position's legal moves among the map's, highest move code first.
  // A click still waiting for a double-click is dropped, since its row is gone. A refill of
  // the position shown (after a book edit) keeps the person's place: the scroll and the move
  // and column chosen.
  void FillFromBook(const CPosition& pos, const BookMoveMap& map);

  // The move of a row, MOVE_NONE for a row outside the list.
  Move RowMove(int row) const;
  // The book key of the position the list shows.
  std::uint64_t ShownBookKey() const { return shownKey_; }

  // Rows are chosen whole: the list follows a row up and down but never sideways, so that a
  // click on a column in part in view keeps the moves where the person sees them.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  void playMove(Move move);
  // Book edits carry the key of the position shown at the click, so that the frame can drop
  // an edit that arrives after the position has changed.
  void toggleValid(Move move, int row, std::uint64_t bookKey);
  void setScore(Move move, int score, std::uint64_t bookKey);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct Click {
    unsigned serial;
    Move move;
    int row;
    int column;
    std::uint64_t bookKey;
  };

  void OnClick(const QModelIndex& index);
  void OnSingleClick(const Click& click);
  void CancelPendingClicks();
  void AppendRow(const CPosition& pos, Move move, const BookEntry& entry);
  void SetCell(int row, int column, const QString& text);

  QIcon validIcon_;
  std::uint64_t shownKey_ = 0;
  unsigned clickSerial_ = 0;
  // Clicks numbered below it were cancelled; their timers end without acting.
  unsigned firstLiveClick_ = 1;
  // The newest click whose wait is still running: the one a double-click completes.
  std::optional<Click> waiting_;
};
