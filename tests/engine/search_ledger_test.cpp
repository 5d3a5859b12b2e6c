/*
 * Tests CSearchLedger, which queues the searches sent to the engine that still owe an answer. Sent
 * appends one. Answer removes and returns the oldest, or nullopt when none is owed. Stopping sets
 * the last field of the running search, and PonderHit turns a ponder into a think of the given
 * position. Newest keeps the last search sent even after it has been answered. SetGuess and
 * GuessFor keep the engine's guess for the position its answer led to. Forget clears both.
 */
#include "search_ledger.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "notation.h"

namespace {

using enum SearchKind;

const Move kGuess = MoveFromIccs("h9g7");

// What the engine thread does to the ledger, and the searches the answers must end, in turn.
struct Case {
  const char* name;
  std::function<void(CSearchLedger&)> sent;
  // The searches the answers must end, oldest first; nullopt means no answer is owed.
  std::vector<std::optional<AiSearch>> answers;
};

TEST(SearchLedger, EachAnswerEndsTheOldestSearchStillOwedOne) {
  const AiSearch think{Think, "p", MOVE_NONE, true};
  const AiSearch ponder{Ponder, "p", kGuess, false};
  const Case cases[] = {
      {"a think", [&](CSearchLedger& l) { l.Sent(think); }, {think, std::nullopt}},
      {"a stopped ponder and the think sent before its answer came",
       [&](CSearchLedger& l) {
         l.Sent(ponder);
         // The stopped ponder still owes its answer, so it is answered before the think sent after
         // it.
         l.Stopping(false);
         l.Sent({Think, "q", MOVE_NONE, true});
       },
       {ponder, AiSearch{Think, "q", MOVE_NONE, true}}},
      {"a stopped think is not played",
       [&](CSearchLedger& l) {
         l.Sent(think);
         l.Stopping(false);
       },
       {AiSearch{Think, "p", MOVE_NONE, false}}},
      {"F5 during an analysis",
       [&](CSearchLedger& l) {
         l.Sent({Analysis, "p", MOVE_NONE, false});
         // F5 during an analysis sets the flag to true, while a plain stop sets it to false.
         l.Stopping(true);
       },
       {AiSearch{Analysis, "p", MOVE_NONE, true}}},
      {"a ponder hit makes the ponder the think of the shown position",
       [&](CSearchLedger& l) {
         l.Sent(ponder);
         // The ponder becomes a think of the position after the guess, with no guess of its own.
         l.PonderHit("p moves h9g7 ", true);
       },
       {AiSearch{Think, "p moves h9g7 ", MOVE_NONE, true}}},
      {"two searches the person typed, then the game's",
       [&](CSearchLedger& l) {
         // Typed searches are owed answers too, in the order they went out.
         l.Sent({Typed, {}, MOVE_NONE, false});
         l.Sent({Typed, {}, MOVE_NONE, false});
         l.Sent(think);
       },
       {AiSearch{Typed, {}, MOVE_NONE, false}, AiSearch{Typed, {}, MOVE_NONE, false}, think}},
      {"an engine that went away owes nothing",
       [&](CSearchLedger& l) {
         l.Sent(think);
         l.Forget();
       },
       {std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSearchLedger ledger;
    c.sent(ledger);
    for (const std::optional<AiSearch>& expected : c.answers) {
      // Owed must agree with whether an answer is expected before each Answer.
      EXPECT_EQ(ledger.Owed(), expected.has_value());
      EXPECT_EQ(ledger.Answer(), expected);
    }
    // Once every expected answer is taken, nothing more is owed.
    EXPECT_FALSE(ledger.Owed());
  }
}

TEST(SearchLedger, TheNewestSearchStaysOnceAnswered) {
  CSearchLedger ledger;
  // With nothing sent, Newest is the default AiSearch.
  EXPECT_EQ(ledger.Newest(), AiSearch{}) << "nothing sent";
  ledger.Sent({Ponder, "p", kGuess, false});
  ledger.Sent({Think, "q", MOVE_NONE, true});
  ledger.Answer();
  ledger.Answer();
  // After both answers, Newest is still the think sent last.
  EXPECT_EQ(ledger.Newest(), (AiSearch{Think, "q", MOVE_NONE, true}));
}

// The engine's guess belongs to the position its answer led to, and to no other.
TEST(SearchLedger, AGuessBelongsOnlyToThePositionTheAnswerLedTo) {
  CSearchLedger ledger;
  EXPECT_EQ(ledger.GuessFor("x", MOVE_NONE), MOVE_NONE) << "no answer yet";
  // The guess belongs to the move h2e2 played from "answered", and it guesses kGuess in reply.
  ledger.SetGuess({"answered", MoveFromIccs("h2e2"), kGuess});
  const struct {
    const char* name;
    std::string previous;
    Move played;
    Move expected;
  } rows[] = {
      {"the answer played", "answered", MoveFromIccs("h2e2"), kGuess},
      {"another move from the answered position", "answered", MoveFromIccs("b2e2"), MOVE_NONE},
      {"the answer's move from another position", "other", MoveFromIccs("h2e2"), MOVE_NONE},
      {"the start of a game", "", MOVE_NONE, MOVE_NONE},
  };
  // Only the same previous position with the same move played returns the guess; any other pair,
  // or the start of a game, gives MOVE_NONE.
  for (const auto& row : rows) EXPECT_EQ(ledger.GuessFor(row.previous, row.played), row.expected) << row.name;
  ledger.Forget();
  // Forget drops the guess along with the owed searches.
  EXPECT_EQ(ledger.GuessFor("answered", MoveFromIccs("h2e2")), MOVE_NONE) << "the engine went away";
}

}  // namespace
