/*
 * Fronts one book reader for the rest of the program. QueryPosition first fills the move map with
 * every legal move and then, when the book can be used, adds its direct and mirrored rows. A
 * locked or slow answer starts a back-off, during which the same answer is given without asking
 * the reader. PickMove, ToggleValid and SetScoreInMap work on the map of the last query, whereas
 * WriteValid and WriteScore write to the book under both keys. ChangeBook replaces the reader only
 * once the new book has opened.
 */
#include "book_center.h"

#include <algorithm>
#include <filesystem>

#include "book_key.h"
#include "book_square.h"
#include "program_dir.h"
#include "text_case.h"

COpenbookCenter::COpenbookCenter(const std::string& path, BookLimits limits, BookClock clock)
    : limits(limits), clock(std::move(clock)) {
  std::error_code error;
  // Without the file the reader stays null, so every lookup and write answers RC_MISSING_OBJECT.
  if (!std::filesystem::exists(path, error)) return;
  bookPath = path;
  reader = MakeBookReader(path, limits);
}

int COpenbookCenter::ReaderState() {
  if (!reader) return RC_MISSING_OBJECT;
  if (reader->IsBusy()) reader->Open(bookPath);
  if (reader->IsBusy()) return RC_BOOK_BUSY;
  return reader->IsOpen() ? RC_OK : RC_BOOK_OPEN_FAILED;
}

int COpenbookCenter::QueryPosition(const CPosition& pos) {
  const bool backingOff = reader && clock() < retryAt;
  const int state = backingOff ? backOffResult : ReaderState();
  // Busy and slow still get a map of the legal moves, with no book rows.
  if (state != RC_OK && state != RC_BOOK_BUSY && state != RC_BOOK_SLOW) return state;
  moveMap.clear();
  legalMoves.clear();
  MoveEntry buffer[MAX_MOVES];
  const MoveEntry* end = pos.GenerateLegalMoves(buffer);
  for (const MoveEntry* e = buffer; e != end; ++e) legalMoves.push_back(e->move);
  std::sort(legalMoves.begin(), legalMoves.end());
  for (Move m : legalMoves) moveMap.emplace(m, BookEntry{});
  const int result = state == RC_OK ? QueryBook(pos) : state;
  // A locked or slow book is not asked again at every position shown: each try may wait.
  if ((result == RC_BOOK_BUSY || result == RC_BOOK_SLOW) && !backingOff) {
    retryAt = clock() + limits.retryAfter;
    backOffResult = result;
  }
  // Due is set once; it becomes Given when taken and returns to None only in ChangeBook.
  if (result == RC_BOOK_SLOW && slowNotice == SlowNotice::None) slowNotice = SlowNotice::Due;
  return result;
}

bool COpenbookCenter::TakeSlowNotice() {
  if (slowNotice != SlowNotice::Due) return false;
  slowNotice = SlowNotice::Given;
  return true;
}

int COpenbookCenter::QueryBook(const CPosition& pos) {
  if (legalMoves.empty()) return RC_NO_LEGAL_MOVE;
  // Mirror rows come second and replace direct rows of the same move.
  const int direct = reader->QueryKey(BookKey(pos), moveMap);
  if (direct < 0) return direct;
  const int mirrored = reader->QueryKeyMirror(BookKeyMirror(pos), moveMap);
  // A negative result is an error code; otherwise the row counts of both lookups are added.
  return mirrored < 0 ? mirrored : direct + mirrored;
}

Move COpenbookCenter::PickMove(const BookRandom& randomInt) const {
  std::vector<std::pair<int, Move>> candidates;  // score, move
  for (const auto& [move, entry] : moveMap) {
    // The binary search needs legalMoves in ascending order, as QueryPosition sorts them; book
    // rows for moves that are not legal are skipped here.
    if (entry.valid != 0 && move != MOVE_NONE && std::binary_search(legalMoves.begin(), legalMoves.end(), move)) {
      candidates.emplace_back(entry.score, move);
    }
  }
  if (candidates.empty()) return MOVE_NONE;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Candidates are sorted by score, so every one from first onwards reaches the threshold. With
  // scores 10, 40 and 90, a threshold of 50 leaves only 90, while 20 leaves 40 and 90, and
  // randomInt(1) picks one of them evenly.
  const int threshold = randomInt(candidates.back().first);
  const auto first =
      std::find_if(candidates.begin(), candidates.end(), [threshold](const auto& c) { return c.first >= threshold; });
  // Only a negative score set in the map lets every candidate miss the threshold.
  if (first == candidates.end()) return candidates.back().second;
  const int count = int(candidates.end() - first);
  return first[randomInt(count - 1)].second;
}

bool COpenbookCenter::ToggleValid(Move move) {
  const auto it = moveMap.find(move);
  if (it == moveMap.end()) return false;
  BookEntry& entry = it->second;
  entry.valid = entry.valid == 0 ? 1 : 0;
  // Switching a move off keeps its score.
  if (entry.valid == 1) entry.score = BOOK_SWITCHED_ON_SCORE;
  return entry.valid == 1;
}

void COpenbookCenter::SetScoreInMap(Move move, int score) {
  if (const auto it = moveMap.find(move); it != moveMap.end()) it->second.score = score;
}

int COpenbookCenter::WriteBoth(const CPosition& pos, Move move, int (CBingheObRead::*write)(std::uint64_t, Move, int),
                               int value) {
  if (const int state = ReaderState()) return state;
  const int direct = std::invoke(write, *reader, BookKey(pos), move, value);
  // The mirror write runs even when the direct one failed; the direct failure is what gets
  // returned.
  const int mirrored = std::invoke(write, *reader, BookKeyMirror(pos), MirrorMove(move), value);
  return direct != 0 ? direct : mirrored;
}

int COpenbookCenter::WriteValid(const CPosition& pos, Move move, int valid) {
  return WriteBoth(pos, move, &CBingheObRead::AddMove, valid);
}

int COpenbookCenter::WriteScore(const CPosition& pos, Move move, int score) {
  return WriteBoth(pos, move, &CBingheObRead::SetScore, score);
}

int COpenbookCenter::ChangeBook(const std::string& name) {
  if (name.empty()) return RC_EMPTY_ARGUMENT;
  const std::string path = (GetProgramDir() / "openbook" / name).string();
  // For the same path, compared without case, the open reader is kept and a busy one is reopened;
  // only a failed open leads to a new reader.
  if (EqualsNoCase(path, bookPath)) {
    if (const int state = ReaderState(); state != RC_BOOK_OPEN_FAILED) return state;
  }
  auto next = MakeBookReader(path, limits);
  if (!next->IsOpen()) return next->IsBusy() ? RC_BOOK_BUSY : RC_BOOK_OPEN_FAILED;
  reader = std::move(next);
  bookPath = path;
  // The new book starts with no back-off and with its slow notice still to give.
  retryAt = {};
  slowNotice = SlowNotice::None;
  return RC_OK;
}
