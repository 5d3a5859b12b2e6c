/*
 * Checks how the browsing cursor of CGameChess moves and what it leaves behind. Back, Forward,
 * GoTo and GameReenterMainLine move Current, while Last marks the end of the line most recently
 * played or jumped to. PliesSinceCapture is worked out again at each node reached.
 * GameTakeBackMoves trims the line ending at Last and moves Current only when it sat on a removed
 * node.
 */
#include "game_chess.h"

#include <gtest/gtest.h>

#include "game_builder.h"

namespace {
// Ten plies with no capture among them, so at depth n on this line PliesSinceCapture is n, which
// the take-back checks rely on.
const char* const kTenMoves = "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2 a9b9 a0b0 b7b3";
}

TEST(Cursor, ForwardAndBackStopAtTheEndsAndLeaveLast) {
  CGameChess game;
  CMoveNode& end = Play(game, game.root, "h2e2 h9g7 h0g2");
  game.Back(1);
  // Forward stops at the leaf: five steps from h0g2's parent end on h0g2, one ply on, and neither
  // Back nor Forward moves Last.
  game.Forward(5);
  EXPECT_EQ(game.Current(), &end);
  EXPECT_EQ(game.Last(), &end);
  EXPECT_EQ(game.PliesSinceCapture(), 3);
  game.Back(1);
  EXPECT_EQ(game.Current(), end.parent);
  EXPECT_EQ(game.Last(), &end);
  game.Back(3);
  EXPECT_EQ(game.Current(), &game.root);
  EXPECT_EQ(game.PliesSinceCapture(), 0);
  game.Forward(0);
  // A zero or negative count leaves Current where it is.
  game.Back(-2);
  EXPECT_EQ(game.Current(), &game.root);
}

TEST(Cursor, PliesSinceCaptureIsCountedAgainOnEveryMove) {
  CGameChess game;
  // Black's cannon takes the horse on h0 over red's cannon.
  CMoveNode& quiet = Play(game, game.root, "a3a4 h7h0 c3c4");
  EXPECT_EQ(game.PliesSinceCapture(), 1);
  game.Back(1);
  EXPECT_EQ(game.PliesSinceCapture(), 0);
  // The count is derived from the node reached, not stepped down: a3a4 is one quiet ply after the
  // start, so it reads 1 again after the capture node read 0.
  game.Back(1);
  EXPECT_EQ(game.PliesSinceCapture(), 1);
  game.GoTo(quiet);
  EXPECT_EQ(game.PliesSinceCapture(), 1);
}

TEST(Cursor, BrowsingFollowsTheMainLineThroughVariations) {
  CGameChess game;
  CMoveNode& mainEnd = Play(game, game.root, "h2e2 h9g7 h0g2");
  CMoveNode& h2e2 = *game.FindMainLineNode(1);
  CMoveNode& side = Play(game, h2e2, "b9c7 b0c2");
  CMoveNode& rootSide = Play(game, game.root, "c3c4");
  EXPECT_EQ(game.Current(), &rootSide);

  game.GoTo(game.root);
  // Among equal weights the first child added is the main one, so Forward runs h2e2, h9g7, h0g2
  // and stops there, with Last left on the root by GoTo.
  game.Forward(10);
  EXPECT_EQ(game.Current(), &mainEnd);
  EXPECT_EQ(game.Last(), &game.root);

  game.GoTo(side);
  EXPECT_EQ(game.Last(), &side);
  game.Back(1);
  EXPECT_EQ(PathOf(*game.Current()), "h2e2 b9c7");
  game.Forward(1);
  EXPECT_EQ(game.Current(), &side);

  // Picking the side line at h2e2 as main line: re-entering shows its first move.
  game.GoTo(*h2e2.children[0]);
  h2e2.children[1]->weight = 1;
  // h9g7 is now off the main line, so the cursor lands on b9c7, the child of h2e2 with the larger
  // weight, while Last stays on h9g7.
  game.GameReenterMainLine();
  EXPECT_EQ(PathOf(*game.Current()), "h2e2 b9c7");
  EXPECT_EQ(game.Last(), h2e2.children[0]);
  EXPECT_EQ(game.PliesSinceCapture(), 2);

  game.GoTo(game.root);
  // From the root it lands one ply in, on the root's main child.
  game.GameReenterMainLine();
  EXPECT_EQ(game.Current(), &h2e2);
}

TEST(TakeBack, ShortensThePlayedLine) {
  CGameChess game;
  CMoveNode& end = Play(game, game.root, kTenMoves);
  CMoveNode* depth8 = game.FindMainLineNode(8);
  EXPECT_EQ(game.GameTakeBackMoves(0), 0);
  EXPECT_EQ(game.Current(), &end);
  EXPECT_EQ(game.GameTakeBackMoves(2), 0);
  EXPECT_EQ(game.Last(), depth8);
  EXPECT_EQ(game.Current(), depth8);
  EXPECT_TRUE(depth8->children.empty());
  EXPECT_EQ(game.PliesSinceCapture(), 8);
  EXPECT_EQ(end.parent->parent, depth8);  // cut off, still alive
  game.GameTakeBackMoves(20);
  EXPECT_EQ(game.Last(), &game.root);
  EXPECT_EQ(game.Current(), &game.root);
  EXPECT_TRUE(game.root.children.empty());
  EXPECT_EQ(game.PliesSinceCapture(), 0);
}

TEST(TakeBack, CurrentStaysWhereItIsUnlessItWasCutOff) {
  CGameChess game;
  Play(game, game.root, kTenMoves);
  game.Back(5);
  CMoveNode* browsed = game.Current();
  game.GameTakeBackMoves(2);
  EXPECT_EQ(game.Current(), browsed);
  EXPECT_EQ(game.Last(), game.FindMainLineNode(8));
  EXPECT_EQ(game.PliesSinceCapture(), 5);

  // A line played off the main line, shorter than the main line, taken back.
  CMoveNode* branch = game.FindMainLineNode(3);
  CMoveNode& side = Play(game, *branch, "b9c7 b0c2");
  game.GameTakeBackMoves(1);
  EXPECT_EQ(game.Last(), side.parent);
  EXPECT_EQ(game.Current(), side.parent);
  EXPECT_EQ(game.PliesSinceCapture(), 4);
  // The side line carries weight 0, so the main line still runs through i9h9 with its eight plies.
  EXPECT_EQ(GetMainLineLength(game.root), 8);

  // Taken back while the line ran deeper than the main line: current follows last.
  Play(game, *game.Current(), "b0c2 a9b9 a0b0 b7b3 c3c4 h7h4");
  EXPECT_EQ(game.Current()->state.plyCount, 10);
  game.GameTakeBackMoves(1);
  EXPECT_EQ(game.Current(), game.Last());
  EXPECT_EQ(game.Current()->state.plyCount, 9);
}
