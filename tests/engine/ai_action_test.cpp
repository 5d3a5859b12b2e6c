#include "ai_action.h"

#include <gtest/gtest.h>

#include "notation.h"

namespace {

const Move kReply = MoveFromIccs("h9g7");
const Move kOther = MoveFromIccs("b9c7");

struct Row {
  const char* name;
  AiGameState game;
  int state;
  AiAction expected;
};

AiGameState Game(int engineSide, Color toMove) {
  AiGameState game;
  game.engineSide = engineSide;
  game.search.sideToMove = toMove;
  return game;
}

template <typename Change>
AiGameState With(AiGameState game, Change change) {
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
    g.engineSide = NO_COLOR;
  };
  auto analyseAfterMove = [&](AiGameState& g) {
    analyse(g);
    g.lastMove = kOther;
  };
  auto ponder = [](AiGameState& g) { g.ponder = true; };
  auto playedReply = [](AiGameState& g) { g.lastMove = kReply; };
  auto playedOther = [](AiGameState& g) { g.lastMove = kOther; };

  const Row rows[] = {
      {"stop while thinking", With(redToMove, stop), ENGINE_THINKING, {AI_STOP, false}},
      {"stop with a move-now request", With(With(redToMove, stop), moveNow), ENGINE_THINKING, {AI_STOP, false}},
      {"stop while idle", With(redToMove, stop), ENGINE_IDLE, {AI_STOP, false}},
      {"move now while thinking", With(redToMove, moveNow), ENGINE_THINKING, {AI_STOP, true}},
      {"move now while pondering", With(blackToMove, moveNow), ENGINE_PONDERING, {AI_STOP, false}},
      {"move now while analysing", With(With(redToMove, analyse), moveNow), ENGINE_PONDERING, {AI_STOP, true}},
      {"move now while idle", With(redToMove, moveNow), ENGINE_IDLE, {}},
      {"move played while analysing",
       With(redToMove, analyseAfterMove),
       ENGINE_PONDERING,
       {AI_STOP, false, AI_PONDER, false}},
      {"analysis starts", With(redToMove, analyse), ENGINE_IDLE, {AI_PONDER, false}},
      {"analysis goes on", With(redToMove, analyse), ENGINE_PONDERING, {}},
      {"analysis with a move while idle", With(redToMove, analyseAfterMove), ENGINE_IDLE, {}},
      {"no engine side while thinking", Game(NO_COLOR, RED), ENGINE_THINKING, {AI_STOP, false}},
      {"no engine side while pondering", Game(NO_COLOR, RED), ENGINE_PONDERING, {AI_STOP, false}},
      {"no engine side while idle", Game(NO_COLOR, RED), ENGINE_IDLE, {}},
      {"engine to move", redToMove, ENGINE_IDLE, {AI_GO, true}},
      {"opponent missed the expected reply",
       With(redToMove, playedOther),
       ENGINE_PONDERING,
       {AI_STOP, false, AI_GO, true}},
      {"opponent played the expected reply", With(redToMove, playedReply), ENGINE_PONDERING, {AI_PONDER_HIT, true}},
      {"engine to move while it thinks", redToMove, ENGINE_THINKING, {}},
      {"ponder on the opponent's time", With(blackToMove, ponder), ENGINE_IDLE, {AI_PONDER, false}},
      {"ponder in any state", With(blackToMove, ponder), ENGINE_THINKING, {AI_PONDER, false}},
      {"opponent to move without ponder", blackToMove, ENGINE_IDLE, {}},
  };
  for (const Row& row : rows) EXPECT_EQ(AiDecideAction(row.game, row.state, kReply), row.expected) << row.name;
}

TEST(AiDecideAction, TakeBackDoesNotChangeTheDecision) {
  AiGameState game = Game(RED, RED);
  game.stopRequest = true;
  const AiAction plain = AiDecideAction(game, ENGINE_THINKING, kReply);
  game.takeBackRequest = true;
  EXPECT_EQ(AiDecideAction(game, ENGINE_THINKING, kReply), plain);
}

}  // namespace
