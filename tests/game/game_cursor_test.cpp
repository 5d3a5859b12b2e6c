#include "game_cursor.h"

#include <gtest/gtest.h>

#include "game_builder.h"

namespace {
const char* const kTenMoves = "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2 a9b9 a0b0 b7b3";
}

TEST(Cursor, ForwardAndBackStopAtTheEndsAndLeaveLast) {
  CGameChess game;
  CMoveNode& end = Play(game, game.root, "h2e2 h9g7 h0g2");
  game.Back(1);
  game.Forward(5);
  EXPECT_EQ(game.current, &end);
  EXPECT_EQ(game.last, &end);
  EXPECT_EQ(game.pliesSinceCapture, 3);
  game.Back(1);
  EXPECT_EQ(game.current, end.parent);
  EXPECT_EQ(game.last, &end);
  game.Back(3);
  EXPECT_EQ(game.current, &game.root);
  EXPECT_EQ(game.pliesSinceCapture, 0);
  game.Forward(0);
  game.Back(-2);
  EXPECT_EQ(game.current, &game.root);
}

TEST(Cursor, PliesSinceCaptureIsCountedAgainOnEveryMove) {
  CGameChess game;
  // Black's cannon takes the horse on h0 over red's cannon.
  CMoveNode& quiet = Play(game, game.root, "a3a4 h7h0 c3c4");
  EXPECT_EQ(game.pliesSinceCapture, 1);
  game.Back(1);
  EXPECT_EQ(game.pliesSinceCapture, 0);
  game.Back(1);
  EXPECT_EQ(game.pliesSinceCapture, 1);
  game.GoTo(quiet);
  EXPECT_EQ(game.pliesSinceCapture, 1);
}

TEST(Cursor, BrowsingFollowsTheMainLineThroughVariations) {
  CGameChess game;
  CMoveNode& mainEnd = Play(game, game.root, "h2e2 h9g7 h0g2");
  CMoveNode& h2e2 = *game.FindMainLineNode(1);
  CMoveNode& side = Play(game, h2e2, "b9c7 b0c2");
  CMoveNode& rootSide = Play(game, game.root, "c3c4");
  EXPECT_EQ(game.current, &rootSide);

  game.GoTo(game.root);
  game.Forward(10);
  EXPECT_EQ(game.current, &mainEnd);
  EXPECT_EQ(game.last, &game.root);

  game.GoTo(side);
  EXPECT_EQ(game.last, &side);
  game.Back(1);
  EXPECT_EQ(PathOf(*game.current), "h2e2 b9c7");
  game.Forward(1);
  EXPECT_EQ(game.current, &side);

  // Picking the side line at h2e2 as main line: re-entering shows its first move.
  game.GoTo(*h2e2.children[0]);
  h2e2.children[1]->weight = 1;
  GameReenterMainLine(game);
  EXPECT_EQ(PathOf(*game.current), "h2e2 b9c7");
  EXPECT_EQ(game.last, h2e2.children[0]);
  EXPECT_EQ(game.pliesSinceCapture, 2);

  game.GoTo(game.root);
  GameReenterMainLine(game);
  EXPECT_EQ(game.current, &h2e2);
}

TEST(TakeBack, ShortensThePlayedLine) {
  CGameChess game;
  CMoveNode& end = Play(game, game.root, kTenMoves);
  CMoveNode* depth8 = game.FindMainLineNode(8);
  EXPECT_EQ(GameTakeBackMoves(game, 0), 0);
  EXPECT_EQ(game.current, &end);
  EXPECT_EQ(GameTakeBackMoves(game, 2), 0);
  EXPECT_EQ(game.last, depth8);
  EXPECT_EQ(game.current, depth8);
  EXPECT_TRUE(depth8->children.empty());
  EXPECT_EQ(game.pliesSinceCapture, 8);
  EXPECT_EQ(end.parent->parent, depth8);  // cut off, still alive
  GameTakeBackMoves(game, 20);
  EXPECT_EQ(game.last, &game.root);
  EXPECT_EQ(game.current, &game.root);
  EXPECT_TRUE(game.root.children.empty());
  EXPECT_EQ(game.pliesSinceCapture, 0);
}

TEST(TakeBack, CurrentStaysWhereItIsUnlessItWasCutOff) {
  CGameChess game;
  Play(game, game.root, kTenMoves);
  game.Back(5);
  CMoveNode* browsed = game.current;
  GameTakeBackMoves(game, 2);
  EXPECT_EQ(game.current, browsed);
  EXPECT_EQ(game.last, game.FindMainLineNode(8));
  EXPECT_EQ(game.pliesSinceCapture, 5);

  // A line played off the main line, shorter than the main line, taken back.
  CMoveNode* branch = game.FindMainLineNode(3);
  CMoveNode& side = Play(game, *branch, "b9c7 b0c2");
  GameTakeBackMoves(game, 1);
  EXPECT_EQ(game.last, side.parent);
  EXPECT_EQ(game.current, side.parent);
  EXPECT_EQ(game.pliesSinceCapture, 4);
  EXPECT_EQ(GetMainLineLength(game.root), 8);

  // Taken back while the line ran deeper than the main line: current follows last.
  Play(game, *game.current, "b0c2 a9b9 a0b0 b7b3 c3c4 h7h4");
  EXPECT_EQ(game.current->state.plyCount, 10);
  GameTakeBackMoves(game, 1);
  EXPECT_EQ(game.current, game.last);
  EXPECT_EQ(game.current->state.plyCount, 9);
}
