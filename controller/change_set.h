// What an operation of the game controller changed, so that one refresh step can bring the
// window up to date with exactly that.
#pragma once

#include <climits>

struct ChangeSet {
  // The move list from this ply on may differ from what it shows; 0 means the whole list.
  static constexpr int LINE_UNCHANGED = INT_MAX;

  bool board = false;    // pieces, marks, arrows or orientation
  bool node = false;     // the shown node: its comment, legal moves, book list and variations
  bool book = false;     // the book list alone
  bool header = false;   // players, event and result
  bool newGame = false;  // clocks at zero and the score chart emptied
  bool opening = false;  // the opening names
  bool look = false;     // the view's look: board size, pictures, font, and so its layout
  bool layout = false;   // the parts of the view shown and the arrows: nothing to read again
  // The engine's text: written anew, and the entries added at its top since.
  bool detailReplaced = false;
  int detailAdded = 0;
  int lineFrom = LINE_UNCHANGED;
  int appendedRows = 0;  // the rows from lineFrom on that are moves just played, one by one

  void Merge(const ChangeSet& other) {
    board |= other.board;
    node |= other.node;
    book |= other.book;
    header |= other.header;
    newGame |= other.newGame;
    opening |= other.opening;
    look |= other.look;
    layout |= other.layout;
    detailReplaced |= other.detailReplaced;
    detailAdded += other.detailAdded;
    if (other.lineFrom == LINE_UNCHANGED) return;
    if (other.lineFrom < lineFrom) {
      lineFrom = other.lineFrom;
      appendedRows = other.appendedRows;
    } else if (other.lineFrom <= lineFrom + appendedRows) {
      // Played rows before other's first row stay as they were played.
      appendedRows = other.lineFrom - lineFrom + other.appendedRows;
    }
  }
};
