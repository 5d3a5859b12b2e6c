// The opening book as the shown position sees it, and the person's edits of it.
#include "book_edits.h"
#include "game_controller.h"
#include "result_codes.h"

void CGameController::RefreshBook() {
  const Step step(*this);
  doc_.OpenBookIfEnabled();
  // The query runs only when a book centre exists, but the book list is marked changed either way.
  if (COpenbookCenter* book = doc_.BookCenter()) book->QueryPosition(Game().Current()->position);
  Changed({.book = true});
}

void CGameController::OnToggleBook() {
  const Step step(*this);
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  // RefreshBook then reopens or queries the book under the new setting.
  setup->openbook.use = !setup->openbook.use;
  RefreshBook();
}

int CGameController::ChangeBook(const std::string& name) {
  const Step step(*this);
  COpenbookCenter* book = doc_.BookCenter();
  // Without a centre nothing is refreshed and the error code is returned.
  if (!book) return RC_MISSING_OBJECT;
  const int result = book->ChangeBook(name);
  // The list is refreshed even when the change fails, and the book's own result is passed back.
  RefreshBook();
  return result;
}

std::optional<bool> CGameController::ToggleBookMoveValid(std::uint64_t bookKey, Move move) {
  const Step step(*this);
  const std::optional<bool> on = ::ToggleBookMoveValid(doc_.BookCenter(), Game().Current()->position, bookKey, move);
  // Nothing is marked changed when the key is stale or there is no centre.
  if (on) Changed({.book = true});
  return on;
}

bool CGameController::SetBookMoveScore(std::uint64_t bookKey, Move move, int score) {
  const Step step(*this);
  const bool set = ::SetBookMoveScore(doc_.BookCenter(), Game().Current()->position, bookKey, move, score);
  if (set) Changed({.book = true});
  return set;
}
