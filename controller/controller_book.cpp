// The opening book as the shown position sees it, and the person's edits of it.
#include "book_edits.h"
#include "game_controller.h"

void CGameController::RefreshBook() {
  const Step step(*this);
  doc_.OpenBookIfEnabled();
  if (COpenbookCenter* book = doc_.BookCenter()) book->QueryPosition(Game().Current()->position);
  Changed({.book = true});
}

std::optional<bool> CGameController::ToggleBookMoveValid(std::uint64_t bookKey, Move move) {
  return ::ToggleBookMoveValid(doc_.BookCenter(), Game().Current()->position, bookKey, move);
}

bool CGameController::SetBookMoveScore(std::uint64_t bookKey, Move move, int score) {
  return ::SetBookMoveScore(doc_.BookCenter(), Game().Current()->position, bookKey, move, score);
}
