// The searches sent to the engine and what each one's answer is for. An engine answers its
// searches in turn, so an answer belongs to the oldest search still owed one: the late answer of
// a stopped search can never pass for a later search's. Only the engine thread writes it.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "types.h"

enum class SearchKind {
  Think,     // the engine's own move
  Ponder,    // on the opponent's time, after its guess at the opponent's reply
  Analysis,  // of the shown position, without playing
  Typed,     // a "go" the person sent among the engine commands
};

// One search sent to the engine.
struct AiSearch {
  SearchKind kind = SearchKind::Think;
  std::string position;    // the shown position it was sent for, as the user side wrote it
  Move guess = MOVE_NONE;  // a ponder's guess at the opponent's reply, searched after position
  bool wanted = false;     // its answer is played

  bool operator==(const AiSearch&) const = default;
};

// The engine's last answer to a search of the game. Its guess at the opponent's reply belongs
// to the one position that answer leads to.
struct AiGuess {
  std::string answered;  // the position the engine answered
  Move answer = MOVE_NONE;
  Move reply = MOVE_NONE;

  // The guess, when the shown position is `played` after `previous` and that is the position
  // the answer led to; MOVE_NONE otherwise.
  Move For(const std::string& previous, Move played) const {
    return !answered.empty() && previous == answered && played == answer ? reply : MOVE_NONE;
  }
};

class CSearchLedger {
 public:
  void Sent(AiSearch search) {
    searches_.push_back({std::move(search), false});
    Prune();
  }
  // "ponderhit": the ponder that runs becomes the think of the shown position.
  void PonderHit(std::string shown, bool wanted) {
    if (searches_.empty()) return;
    searches_.back().search = {SearchKind::Think, std::move(shown), MOVE_NONE, wanted};
  }
  // "stop": whether the answer of the search that runs is played after all.
  void Stopping(bool wanted) {
    if (!searches_.empty()) searches_.back().search.wanted = wanted;
  }
  // A "bestmove" or "nobestmove": the search it answers, the oldest still owed an answer; none
  // when nothing is owed.
  std::optional<AiSearch> Answer() {
    for (Entry& entry : searches_) {
      if (entry.answered) continue;
      entry.answered = true;
      AiSearch answered = entry.search;
      Prune();
      return answered;
    }
    return std::nullopt;
  }
  // Answers come in order: once the newest is answered, so is every older one.
  bool Owed() const { return !searches_.empty() && !searches_.back().answered; }
  // The last search sent, answered or not; an empty think before the first.
  const AiSearch& Newest() const {
    static const AiSearch none;
    return searches_.empty() ? none : searches_.back().search;
  }

  // The guess of the engine's last answer to a search of the game.
  void SetGuess(AiGuess guess) { guess_ = std::move(guess); }
  Move GuessFor(const std::string& previous, Move played) const { return guess_.For(previous, played); }

  // The engine went away: it owes nothing, and its guess belongs to no position any more.
  void Forget() {
    searches_.clear();
    guess_ = {};
  }

 private:
  struct Entry {
    AiSearch search;
    bool answered;
  };
  // Answered searches go, but the newest stays: it is what the engine state speaks of.
  void Prune() {
    while (searches_.size() > 1 && searches_.front().answered) searches_.pop_front();
  }

  // Oldest first, the order the engine answers them in.
  std::deque<Entry> searches_;
  AiGuess guess_;
};
