/*
 * Tests AiDecideAction, which takes the game's requests (an AiGameState), the engine's state and
 * the search that runs, and returns the action for the engine thread: nothing, a stop, or a stop
 * followed by a second step such as a go, a ponder or a ponder hit. Game builds a base state. With
 * applies one change to a copy of it. Running builds the search a row's engine is taken to run.
 * The first test works the running search out from each row. The other two give it outright, to
 * show when a search other than the one asked for is stopped first and what makes a ponder hit.
 */
#include "ai_action.h"

#include <gtest/gtest.h>

#include "notation.h"

namespace {

using enum AiActionCode;
using enum EngineState;

// kReply is the guess every ponder in the first test carries. kOther differs from it, so an
// opponent who plays kOther misses the ponder.
const Move kReply = MoveFromIccs("h9g7");
const Move kOther = MoveFromIccs("b9c7");

// One named case; the name is streamed with a failed expectation so that the failing row can be
// found.
struct Row {
  const char* name;
  AiGameState game;
  EngineState state;
  AiAction expected;
};

// The search that runs: an analysis, or a search of the game that is a ponder when it guesses.
AiSearch Running(bool analysis, std::string position, Move guess = MOVE_NONE) {
  // Analysis wins over everything; otherwise a guess makes the search a ponder, else a think. For
  // example, Running(false, "pondered", kReply) is a Ponder, and Running(false, "shown") is a
  // Think.
  const SearchKind kind = analysis ? SearchKind::Analysis : guess != MOVE_NONE ? SearchKind::Ponder : SearchKind::Think;
  return {kind, std::move(position), guess, false};
}

// Only the engine's side and the side to move are set; every other field keeps its default, so no
// request is raised.
AiGameState Game(Color engineSide, Color toMove) {
  AiGameState game;
  game.engineSide = engineSide;
  game.search.sideToMove = toMove;
  return game;
}

template <typename Change>
AiGameState With(AiGameState game, Change change) {
  // The game arrives by value, so bases such as redToMove stay unchanged and With calls can nest,
  // as in With(With(redToMove, stop), moveNow).
  change(game);
  return game;
}

TEST(AiDecideAction, FirstMatchingRowDecides) {
  const AiGameState redToMove = Game(RED, RED);
  const AiGameState blackToMove = Game(RED, BLACK);
  auto stop = [](AiGameState& g) { g.stopRequest = true; };
  auto moveNow = [](AiGameState& g) { g.moveNowRequest = true; };
  auto analyse = [](AiGameState& g) {
    g.analysis = true;
    // An analysis leaves the engine no side, as the analysis rows of the frame do.
    g.engineSide = NO_COLOR;
  };
  auto analyseAfterMove = [&](AiGameState& g) {
    analyse(g);
    // A last move on top of the analysis marks a move played while it runs.
    g.lastMove = kOther;
  };
  auto ponder = [](AiGameState& g) { g.ponder = true; };
  // The ponder below searched "pondered" with the guess kReply.
  auto playedReply = [](AiGameState& g) {
    g.lastMove = kReply;
    // The shown search is the one reached from "pondered" by kReply: position, side to move, time
    // part, previous position, move played.
    g.search = {"pondered moves h9g7 ", RED, "depth 3", "pondered", kReply};
  };
  auto playedOther = [](AiGameState& g) {
    g.lastMove = kOther;
    g.search = {"pondered moves b9c7 ", RED, "depth 3", "pondered", kOther};
  };

  // In the rows a stop request outranks move now, and an Exited engine gets the empty action
  // whatever is asked.
  const Row rows[] = {
      {"stop while thinking", With(redToMove, stop), Thinking, {Stop, false}},
      {"stop with a move-now request", With(With(redToMove, stop), moveNow), Thinking, {Stop, false}},
      {"stop while idle", With(redToMove, stop), Idle, {Stop, false}},
      {"move now while thinking", With(redToMove, moveNow), Thinking, {Stop, true}},
      {"move now while pondering the game: the ponder runs on", With(blackToMove, moveNow), Pondering, {}},
      {"move now while analysing", With(With(redToMove, analyse), moveNow), Pondering, {Stop, true}},
      {"move now while idle: the move asked for goes out", With(redToMove, moveNow), Idle, {Go, true}},
      {"move played while analysing", With(redToMove, analyseAfterMove), Pondering, {Stop, false, Ponder, false}},
      {"analysis starts", With(redToMove, analyse), Idle, {Ponder, false}},
      {"analysis goes on", With(redToMove, analyse), Pondering, {}},
      {"analysis with a move while idle", With(redToMove, analyseAfterMove), Idle, {Ponder, false}},
      {"no engine side while thinking", Game(NO_COLOR, RED), Thinking, {Stop, false}},
      {"no engine side while pondering", Game(NO_COLOR, RED), Pondering, {Stop, false}},
      {"no engine side while idle", Game(NO_COLOR, RED), Idle, {}},
      {"engine to move", redToMove, Idle, {Go, true}},
      {"opponent missed the expected reply", With(redToMove, playedOther), Pondering, {Stop, false, Go, true}},
      {"opponent played the expected reply", With(redToMove, playedReply), Pondering, {PonderHit, true}},
      {"engine to move while it thinks", redToMove, Thinking, {}},
      {"ponder on the opponent's time", With(blackToMove, ponder), Idle, {Ponder, false}},
      {"ponder while thinking", With(blackToMove, ponder), Thinking, {Stop, false, Ponder, false}},
      {"ponder goes on", With(blackToMove, ponder), Pondering, {}},
      {"opponent to move without ponder", blackToMove, Idle, {}},
      {"stop when the engine has exited", With(redToMove, stop), Exited, {}},
      {"move now when the engine has exited", With(redToMove, moveNow), Exited, {}},
      {"analysis when the engine has exited", With(redToMove, analyse), Exited, {}},
      {"engine to move when it has exited", redToMove, Exited, {}},
      {"ponder when the engine has exited", With(blackToMove, ponder), Exited, {}},
  };
  // The search that runs is the one the requests ask for, of the position they give; a ponder
  // of the game guesses kReply after "pondered".
  for (const Row& row : rows) {
    // Rows with no previous position run the very search they ask for, of their own position. Rows
    // reached from "pondered" run a ponder of it guessing kReply. For playedOther that running
    // ponder guessed kReply, but kOther was played, so the expected action is {Stop, false, Go,
    // true}.
    const AiSearch running = row.game.search.previous.empty() ? Running(row.game.analysis, row.game.search.position)
                                                              : Running(false, row.game.search.previous, kReply);
    EXPECT_EQ(AiDecideAction(row.game, row.state, running), row.expected) << row.name;
  }
}

// A new search never goes out on top of one that runs: the running one stops first, unless it
// is already the search asked for. F7 during a search of the game stops it unanswered.
AiGameState Shown(AiGameState game) {
  // A running search built on "shown" then counts as the search of the shown position.
  game.search.position = "shown";
  return game;
}

TEST(AiDecideAction, ASearchOtherThanTheOneAskedForStopsFirst) {
  AiGameState analysis = Game(NO_COLOR, RED);
  analysis.analysis = true;
  analysis.search.position = "shown";
  AiGameState ponder = Game(RED, BLACK);
  ponder.ponder = true;
  ponder.search.position = "shown";
  AiGameState moveNow = Game(RED, RED);
  moveNow.moveNowRequest = true;
  moveNow.search.position = "shown";
  AiGameState moveNowOtherSide = moveNow;
  // The engine now plays black while red is to move, so a running think of "shown" is no longer
  // the engine's own; F5 on it gives a bare {Stop, false}.
  moveNowOtherSide.engineSide = BLACK;
  const struct {
    const char* name;
    AiGameState game;
    EngineState state;
    AiSearch running;
    AiAction expected;
  } rows[] = {
      {"analysis asked while pondering the game",
       analysis,
       Pondering,
       Running(false, "shown"),
       {Stop, false, Ponder, false}},
      {"analysis asked while thinking", analysis, Thinking, Running(false, "shown"), {Stop, false, Ponder, false}},
      {"analysis of another position", analysis, Pondering, Running(true, "earlier"), {Stop, false, Ponder, false}},
      {"analysis goes on", analysis, Pondering, Running(true, "shown"), {}},
      {"analysis starts", analysis, Idle, {}, {Ponder, false}},
      {"a wake while pondering the game", ponder, Pondering, Running(false, "shown"), {}},
      {"ponder asked while analysing", ponder, Pondering, Running(true, "shown"), {Stop, false, Ponder, false}},
      {"ponder of another position", ponder, Pondering, Running(false, "earlier"), {Stop, false, Ponder, false}},
      {"ponder starts", ponder, Idle, {}, {Ponder, false}},
      {"move now on the engine's own search", moveNow, Thinking, Running(false, "shown"), {Stop, true}},
      {"move now on a search of an earlier position",
       moveNow,
       Thinking,
       Running(false, "earlier"),
       {Stop, false, Go, true}},
      {"move now on an analysis of an earlier position",
       With(analysis, [](AiGameState& g) { g.moveNowRequest = true; }),
       Pondering,
       Running(true, "earlier"),
       {Stop, false, Ponder, false}},
      {"move now on a search for the side the engine left",
       moveNowOtherSide,
       Thinking,
       Running(false, "shown"),
       {Stop, false}},
      {"a think of an earlier position",
       Shown(Game(RED, RED)),
       Thinking,
       Running(false, "earlier"),
       {Stop, false, Go, true}},
      {"a think for the side the engine left",
       Shown(Game(BLACK, RED)),
       Thinking,
       Running(false, "shown"),
       {Stop, false}},
      {"the engine's own think goes on", Shown(Game(RED, RED)), Thinking, Running(false, "shown"), {}},
      {"an analysis turned off as the engine takes a side",
       Shown(Game(RED, BLACK)),
       Pondering,
       Running(true, "shown"),
       {Stop, false}},
      {"a ponder of an earlier position, pondering off",
       Shown(Game(RED, BLACK)),
       Pondering,
       Running(false, "earlier"),
       {Stop, false}},
      {"a ponder after F4 turned pondering off", Shown(Game(RED, BLACK)), Pondering, Running(false, "shown"), {}},
  };
  // Here each row names its running search, so a row can pair a request with a search of another
  // kind or of another position.
  for (const auto& row : rows) EXPECT_EQ(AiDecideAction(row.game, row.state, row.running), row.expected) << row.name;
}

// A ponder hit needs the reply the ponder guessed, played from the position it pondered: the
// ponder then goes on as the think of the shown position, which a wake leaves alone and F5
// cuts short for its answer.
TEST(AiDecideAction, APonderHitIsThePondersGuessPlayedFromItsPosition) {
  // The ponder every row but the last two runs: of "pondered", guessing kReply.
  const AiSearch ponder = Running(false, "pondered", kReply);
  const struct {
    const char* name;
    AiSearchInput shown;
    AiSearch running;
    AiAction expected;
  } ponderRows[] = {
      {"the guess from the pondered position", {"p2", RED, "t", "pondered", kReply}, ponder, {PonderHit, true}},
      {"another reply", {"p2", RED, "t", "pondered", kOther}, ponder, {Stop, false, Go, true}},
      {"the guess from another position", {"p2", RED, "t", "elsewhere", kReply}, ponder, {Stop, false, Go, true}},
      {"a ponder without a guess",
       {"p2", RED, "t", "pondered", kReply},
       Running(false, "pondered"),
       {Stop, false, Go, true}},
      {"an analysis", {"p2", RED, "t", "pondered", kReply}, Running(true, "pondered", kReply), {Stop, false, Go, true}},
  };
  // Each row shows "p2" with red both playing and to move, so only the previous position, the move
  // played and the running search decide between a hit and a miss.
  for (const auto& row : ponderRows) {
    AiGameState game = Game(RED, RED);
    game.search = row.shown;
    EXPECT_EQ(AiDecideAction(game, Pondering, row.running), row.expected) << row.name;
  }

  // After the hit the thread records the think of the shown position.
  AiGameState think = Game(RED, RED);
  // The shown search still names "pondered" and kReply, yet the running search is now a think of
  // "p2" with no guess.
  think.search = {"p2", RED, "t", "pondered", kReply};
  const AiSearch hit = Running(false, "p2");
  // The think is the one the requests ask for, so a wake without a request changes nothing.
  EXPECT_EQ(AiDecideAction(think, Thinking, hit), AiAction{}) << "a wake during the think";
  think.moveNowRequest = true;
  // F5 stops the think, and the true flag goes with it as it does with every move-now stop in
  // these tables.
  EXPECT_EQ(AiDecideAction(think, Thinking, hit), (AiAction{Stop, true})) << "F5 during the think";
}

}  // namespace
