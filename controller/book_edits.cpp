#include "book_edits.h"

#include "book_key.h"

namespace {

bool StillShown(const COpenbookCenter* center, const CPosition& shown, std::uint64_t bookKey) {
  return center && BookKey(shown) == bookKey;
}

}  // namespace

std::optional<bool> ToggleBookMoveValid(COpenbookCenter* center, const CPosition& shown, std::uint64_t bookKey,
                                        Move move) {
  if (!StillShown(center, shown, bookKey)) return std::nullopt;
  const bool on = center->ToggleValid(move);
  // A write the book refuses still shows: the map and the list keep the person's choice.
  center->WriteValid(shown, move, on ? 1 : 0);
  return on;
}

bool SetBookMoveScore(COpenbookCenter* center, const CPosition& shown, std::uint64_t bookKey, Move move, int score) {
  if (!StillShown(center, shown, bookKey)) return false;
  center->SetScoreInMap(move, score);
  center->WriteScore(shown, move, score);
  return true;
}
