// The book as the rest of the program sees it: the book data of a position's legal moves,
// the book move for the engine side, and the user's edits written under both mirror keys.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book_reader.h"
#include "position.h"
#include "random_int.h"

// RandomInt's contract: a number from 0 to n inclusive (n to 0 when n is negative).
using BookRandom = std::function<int(int)>;
using BookClock = std::function<std::chrono::steady_clock::time_point()>;

class COpenbookCenter {
 public:
  // Opens the book when the file exists; otherwise the centre has no reader and no path.
  // The clock times the back-off after a lookup found the book locked.
  explicit COpenbookCenter(const std::string& path, BookLimits limits = {},
                           BookClock clock = std::chrono::steady_clock::now);

  // Fills the map with every legal move and the book rows of the position, direct and
  // mirrored: the number of rows, RC_MISSING_OBJECT no reader, RC_BOOK_OPEN_FAILED book not
  // open, RC_NO_LEGAL_MOVE no legal move, RC_BOOK_BUSY another program holds the book locked,
  // RC_BOOK_SLOW the book took longer than the run limit to answer (the map then holds the
  // legal moves only). After a lookup finds the book locked or slow, lookups answer the same
  // at once until the limits' retryAfter has passed.
  int QueryPosition(const CPosition& pos);
  // True once after a lookup has found the book in use too slow to answer, so that this is
  // told once.
  bool TakeSlowNotice();
  // A weighted random pick among the legal switched-on book moves; MOVE_NONE when there is none.
  Move PickMove(const BookRandom& randomInt = RandomInt) const;

  // Flips the move's valid mark in the map: true when it is now on.
  bool ToggleValid(Move move);
  void SetScoreInMap(Move move, int score);
  // Book edits under the position's key and, mirrored, under its mirror key: the first
  // failure, else the mirror write's result; RC_MISSING_OBJECT no reader, RC_BOOK_OPEN_FAILED
  // not open, RC_BOOK_BUSY locked.
  int WriteValid(const CPosition& pos, Move move, int valid);
  int WriteScore(const CPosition& pos, Move move, int score);

  // Switches to a file of the openbook folder: 0, RC_EMPTY_ARGUMENT empty name,
  // RC_BOOK_OPEN_FAILED it cannot be opened, RC_BOOK_BUSY it is locked (the book in use stays
  // as it was).
  int ChangeBook(const std::string& name);

  const BookMoveMap& MoveMap() const { return moveMap; }
  const std::string& BookPath() const { return bookPath; }

 private:
  // 0 when the book can be used. A book that was locked when opened is opened again here.
  int ReaderState();
  // The rows of the position into the map of its legal moves.
  int QueryBook(const CPosition& pos);
  int WriteBoth(const CPosition& pos, Move move, int (CBingheObRead::*write)(std::uint64_t, Move, int), int value);

  BookLimits limits;
  BookClock clock;
  std::string bookPath;
  BookMoveMap moveMap;
  std::shared_ptr<CBingheObRead> reader;
  // Legal moves of the position in the map, ascending; book rows may name others.
  std::vector<Move> legalMoves;
  // Lookups before this answer backOffResult without asking the book.
  std::chrono::steady_clock::time_point retryAt;
  int backOffResult = RC_BOOK_BUSY;
  enum class SlowNotice { None, Due, Given } slowNotice = SlowNotice::None;
};
