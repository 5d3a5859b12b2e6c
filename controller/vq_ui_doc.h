// The document: the game record, the opening book and the classifier of the run, the legal
// moves of the shown position, the time each side has used, the book-leave count, and the
// settings file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "book_center.h"
#include "ecco_wrap.h"
#include "game_chess.h"
#include "go_time_params.h"

class CSetupManagerEx;

class CVqUIDoc {
 public:
  // Milliseconds of a steady clock.
  using Clock = std::function<std::int64_t()>;
  // Reports the settings files that could not be saved when the document goes.
  using SaveFailed = std::function<void(const std::vector<std::filesystem::path>& files)>;

  // Loads config.xml into the settings, makes the game and opens the book when it is on.
  explicit CVqUIDoc(Clock clock, SaveFailed saveFailed = {});
  // Saves config.xml; reports once when it or another file of the settings was not saved.
  ~CVqUIDoc();
  CVqUIDoc(const CVqUIDoc&) = delete;
  CVqUIDoc& operator=(const CVqUIDoc&) = delete;

  // Another file of the settings (the window's layout) was not saved: reported with
  // config.xml, in one report, when the document goes.
  void NoteNotSaved(std::filesystem::path file) { notSaved_.push_back(std::move(file)); }

  bool OnNewDocument();
  void ResetGame();
  // After a move was added to the game.
  void OnMoveMade();
  // The legal moves and the book's moves follow the current node.
  void OnPositionShown();
  int RefreshLegalMoves(const CPosition& pos);
  // The to-squares of the legal moves from square; their number.
  int GetLegalTargets(int square, std::set<int>& targets) const;
  // The book's pick for the current position when it is legal there, else MOVE_NONE.
  Move GetBookMove() const;
  void OpenBookIfEnabled();

  // The engine's moves in a row for which the book had nothing; a book move starts it again.
  int BookLeaveCounter() const { return bookLeaveCounter_; }
  void CountBookMiss() { ++bookLeaveCounter_; }
  void CountBookHit() { bookLeaveCounter_ = 0; }

  CGameChess& Game() { return *game_; }
  const CGameChess& Game() const { return *game_; }
  COpenbookCenter* BookCenter() const { return bookCenter_.get(); }
  const CEccoWrap& Classifier() const { return *classifier_; }
  const std::set<Move>& LegalMoves() const { return legalMoves_; }
  int UsedTimeMs(Color side) const { return usedTime_[side]; }

 private:
  Clock clock_;
  SaveFailed saveFailed_;
  std::vector<std::filesystem::path> notSaved_;
  int bookLeaveCounter_ = 0;
  std::array<int, 2> usedTime_{};
  std::array<std::int64_t, 2> turnStart_{};
  std::set<Move> legalMoves_;
  std::shared_ptr<CGameChess> game_;
  std::shared_ptr<COpenbookCenter> bookCenter_;
  std::shared_ptr<CEccoWrap> classifier_;
};

// The time-limit settings as the engine's time part reads them.
TimeLimitValues CurrentTimeLimits(const CSetupManagerEx& setup);
