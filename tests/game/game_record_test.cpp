/*
 * Checks CGameChess as a game record built with Play and compared by node address. It covers the
 * empty start, the refusal of bad moves without side effects, the position and capture each node
 * keeps, reuse of an existing child, Clear, and the choice of main line by weight. It also covers
 * loading start positions from FEN and UCCI text, how node numbers are handed out, ReplaceWith,
 * and SplitStringNoCase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "game_builder.h"
#include "game_chess.h"
#include "notation.h"
#include "split_string_no_case.h"

namespace {
// A std::string copy of kStartFen, so cases can compare with it and build UCCI lines by appending
// text.
const std::string kStart(kStartFen);
// Red's central cannon may not leave the file while it screens its king from the rook.
const std::string kPinnedCannon = "3k5/9/9/9/4r4/9/9/4C4/9/4K4 w - - 0 1";
}  // namespace

TEST(GameRecord, StartsAtTheStandardPositionWithBothCursorsOnTheRoot) {
  CGameChess game;
  EXPECT_EQ(game.GetRootFen(), kStart);
  EXPECT_EQ(game.Current(), &game.root);
  EXPECT_EQ(game.Last(), &game.root);
  EXPECT_EQ(game.header.result, RESULT_NONE);
  EXPECT_EQ(game.NodeCounter(), 0);
  EXPECT_EQ(GetMainLineLength(game.root), 0);
}

TEST(GameRecord, RefusedMovesChangeNothing) {
  struct Case {
    const std::string fen;
    Move move;
  } cases[] = {
      {kStart, MakeMove(25, 25)},                  // from equals to
      {kStart, MakeMove(25, 90)},                  // off the board
      {kStart, Move(MakeMove(25, 22) | 0x10000)},  // bits above the target square
      {kStart, MOVE_NONE},
      {kStart, MoveFromIccs("b0b2")},         // no horse move
      {kStart, MoveFromIccs("e9e8")},         // not the side to move
      {kPinnedCannon, MoveFromIccs("e2d2")},  // leaves the king to the rook
  };
  for (const Case& c : cases) {
    CGameChess game;
    ASSERT_TRUE(game.LoadFen(c.fen));
    // From the standard start h0g2 is played and stepped back from, so Current is the root while
    // Last is h0g2. The pinned set-up gets no moves, and Back(1) at the root does nothing.
    CMoveNode& before = Play(game, game.root, c.fen == kStart ? "h0g2" : "");
    game.Back(1);
    int counter = game.NodeCounter(), plies = game.PliesSinceCapture();
    CMoveNode* current = game.Current();
    // A refused move returns nullptr, and the node counter, capture count, cursors and root
    // children must stay as they were.
    EXPECT_EQ(game.AddMove(*game.Current(), c.move), nullptr) << MoveToIccs(c.move);
    EXPECT_EQ(game.NodeCounter(), counter);
    EXPECT_EQ(game.PliesSinceCapture(), plies);
    EXPECT_EQ(game.Current(), current);
    EXPECT_EQ(game.Last(), &before);
    EXPECT_EQ(game.root.children.size(), c.fen == kStart ? 1u : 0u);
  }
}

TEST(GameRecord, NodesCarryTheirPositionDepthAndCapture) {
  CGameChess game;
  // e2e6 is red's cannon jumping the e3 pawn to take black's pawn on e6, so the third node records
  // PAWN and its parent NO_PIECE_TYPE.
  CMoveNode& capture = Play(game, game.root, "h2e2 h9g7 e2e6");
  EXPECT_EQ(capture.position.GetFen(), "rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 1");
  EXPECT_EQ(capture.state.plyCount, 3);
  EXPECT_EQ(capture.state.capturedType, PAWN);
  EXPECT_EQ(capture.parent->state.capturedType, NO_PIECE_TYPE);
  EXPECT_EQ(capture.index, 3);
  EXPECT_EQ(PathOf(capture), "h2e2 h9g7 e2e6");
  // The node's position keeps its own record: making moves elsewhere leaves it alone.
  Play(game, *capture.parent, "b0c2");
  Play(game, capture, "g7e6");
  // g7e6 takes the cannon from a child of capture, yet capture's own position still reports the
  // pawn capture at ply 3.
  EXPECT_EQ(capture.position.State().capturedType, PAWN);
  EXPECT_EQ(capture.position.PlyCount(), 3);
}

TEST(GameRecord, AddingAMoveTheParentHasReturnsTheExistingChild) {
  CGameChess game;
  CMoveNode& h2e2 = Play(game, game.root, "h2e2");
  h2e2.weight = 4;
  h2e2.comment = "kept";
  Play(game, h2e2, "h9g7");
  EXPECT_EQ(game.NodeCounter(), 2);
  EXPECT_EQ(game.PliesSinceCapture(), 2);

  // Current was h9g7 with a count of 2. Re-adding h2e2 at the root moves both cursors onto the
  // existing node, and the count becomes 3, not the 1 that h2e2's depth gives.
  CMoveNode* again = game.AddMove(game.root, MoveFromIccs("h2e2"));
  EXPECT_EQ(again, &h2e2);
  EXPECT_EQ(game.NodeCounter(), 2);
  EXPECT_EQ(game.root.children.size(), 1u);
  EXPECT_EQ(h2e2.weight, 4);
  EXPECT_EQ(h2e2.index, 1);
  EXPECT_EQ(h2e2.comment, "kept");
  EXPECT_EQ(game.Current(), &h2e2);
  EXPECT_EQ(game.Last(), &h2e2);
  EXPECT_EQ(game.PliesSinceCapture(), 3);  // exact only for moves played at `current`
}

TEST(GameRecord, ClearKeepsTheHeaderAndTheNodeCounter) {
  CGameChess game;
  game.SetRedName("\xBA\xEC");
  game.header.result = RESULT_DRAW;
  Play(game, game.root, "h2e2 h9g7 h0g2");
  game.root.comment = "root";
  // The three numbers already handed out stay used, so the next node after Clear gets index 4.
  game.Clear();
  EXPECT_TRUE(game.root.children.empty());
  EXPECT_TRUE(game.root.comment.empty());
  EXPECT_EQ(game.Current(), &game.root);
  EXPECT_EQ(game.Last(), &game.root);
  EXPECT_EQ(game.PliesSinceCapture(), 0);
  EXPECT_EQ(game.header.red, "\xBA\xEC");
  EXPECT_EQ(game.header.result, RESULT_DRAW);
  EXPECT_EQ(Play(game, game.root, "b2e2").index, 4);
  game.header.Clear();
  EXPECT_TRUE(game.header.red.empty());
  EXPECT_EQ(game.header.result, RESULT_NONE);
}

TEST(GameRecord, HeaderSetters) {
  CGameChess game;
  game.SetEventName("e");
  game.SetSite("s");
  game.SetDate("d");
  game.SetRound("r");
  game.SetRedName("rn");
  game.SetBlackName("bn");
  game.SetRedTeam("rt");
  game.SetBlackTeam("bt");
  game.SetAnnotator("a");
  // Passing the header's own field back to its setter keeps the value intact.
  game.SetSite(game.header.site);
  const CGameHeader& h = game.header;
  EXPECT_EQ(
      std::vector<std::string>({h.event, h.site, h.date, h.round, h.red, h.black, h.redteam, h.blackteam, h.annotator}),
      std::vector<std::string>({"e", "s", "d", "r", "rn", "bn", "rt", "bt", "a"}));
}

TEST(MainLine, LargestWeightWinsAndTheFirstAddedAmongEquals) {
  CGameChess game;
  CMoveNode& first = Play(game, game.root, "h2e2");
  CMoveNode& second = Play(game, game.root, "b2e2");
  EXPECT_EQ(game.root.MainChild(), &first);
  second.weight = 1;
  EXPECT_EQ(game.root.MainChild(), &second);
  first.weight = 1;
  EXPECT_EQ(game.root.MainChild(), &first);
  // FindMaxWeightChild returns an iterator into the list, and end() for a node without children.
  EXPECT_EQ(*FindMaxWeightChild(game.root.children), &first);
  EXPECT_EQ(FindMaxWeightChild(first.children), first.children.end());
}

TEST(MainLine, MarkedFirstChildChainStaysTheMainLine) {
  CGameChess game;
  Play(game, game.root, "h2e2 h9g7 h0g2");
  Play(game, game.root, "c3c4 c6c5");
  // MarkMainLine gives weight 1 to each node on the first-child chain from the root and leaves the
  // other children at 0.
  game.MarkMainLine();
  for (CMoveNode* n = &game.root; !n->children.empty();) {
    n = n->children.front();
    EXPECT_EQ(n->weight, 1) << PathOf(*n);
  }
  EXPECT_EQ(game.root.children[1]->weight, 0);
  // The new line under h2e2 is four plies deep but has weight 0, so the marked line stays main
  // with its three plies.
  Play(game, *game.FindMainLineNode(1), "b9c7 b0c2 a9b9");
  EXPECT_EQ(GetMainLineLength(game.root), 3);
  EXPECT_EQ(PathOf(*game.FindMainLineNode(3)), "h2e2 h9g7 h0g2");
  EXPECT_EQ(game.FindMainLineNode(0), &game.root);
  // Depth 0 gives the root itself and a depth past the main line's end gives nullptr.
  // GetMainLineLength counts the main-line plies below the node it is given.
  EXPECT_EQ(game.FindMainLineNode(4), nullptr);
  EXPECT_EQ(GetMainLineLength(*game.FindMainLineNode(1)), 2);
  EXPECT_EQ(GetMainLineLength(*game.FindMainLineNode(3)), 0);
}

TEST(StartPosition, LoadFenTestsTheTextBeforeTouchingTheGame) {
  struct Case {
    std::string fen;
    bool ok;
  } cases[] = {
      {"", false},
      {"not a fen", false},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w", false},  // short row
      {"3k5/9/9/9/9/9/9/9/9/9 w", false},                                       // no red king
      {"4k4/9/9/9/9/9/9/9/9/4K4 w", false},                                     // kings face each other
      {"3k5/9/9/9/9/9/9/9/9/4K4 b - - 0 1", true},
      {kStart, true},
  };
  for (const Case& c : cases) {
    CGameChess game;
    Play(game, game.root, "h2e2 h9g7");
    game.root.comment = "old";
    EXPECT_EQ(game.LoadFen(c.fen), c.ok) << c.fen;
    if (c.ok) {
      // The expected text goes through FromFen and back, so it is compared with the FEN as the
      // parser writes it, not with the input text.
      EXPECT_EQ(game.GetRootFen(), FromFen(c.fen).GetFen());
      EXPECT_TRUE(game.root.children.empty());
      EXPECT_TRUE(game.root.comment.empty());
    } else {
      EXPECT_EQ(game.GetRootFen(), kStart) << c.fen;
      EXPECT_EQ(PathOf(*game.Current()), "h2e2 h9g7") << c.fen;
      EXPECT_EQ(game.root.comment, "old") << c.fen;
    }
  }
}

TEST(StartPosition, LoadFenAndCommentSetsTheRootCommentOnlyWithThePosition) {
  CGameChess game;
  game.root.comment = "old";
  EXPECT_FALSE(game.LoadFenAndComment("", "new"));
  EXPECT_FALSE(game.LoadFenAndComment("9/9 w", "new"));
  EXPECT_EQ(game.root.comment, "old");
  // The comment is stored byte for byte, markup included.
  EXPECT_TRUE(game.LoadFenAndComment(kStart, "\xE5\xBC\x80\xE5\xB1\x80 <raw>"));
  EXPECT_EQ(game.root.comment, "\xE5\xBC\x80\xE5\xB1\x80 <raw>");
}

TEST(StartPosition, LoadUcciLineKeepsTheMovesUpToTheFirstRefusedOne) {
  struct Case {
    std::string text;
    bool ok;
    std::string path;
  } cases[] = {
      {kStart, true, ""},
      {kStart + " moves", true, ""},
      {kStart + " moves h2e2 h9g7", true, "h2e2 h9g7"},
      {kStart + " moves h2e2 zzzz h9g7", true, "h2e2"},
      {kStart + " moves h2e2 h2e2", true, "h2e2"},
      {kStart + " MOVES  h2e2   h9g7 ", true, "h2e2 h9g7"},
      {kStart + " moves h2e2 moves h9g7", true, "h2e2"},  // only up to a second "moves"
      {"3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1 moves e0e1 d9d8", true, "e0e1 d9d8"},
      {"", false, "b0c2"},
      {"rnbakabnr/9 w moves h2e2", false, "b0c2"},
  };
  for (const Case& c : cases) {
    CGameChess game;
    Play(game, game.root, "b0c2");
    // Each case starts from a record holding b0c2. A refused line leaves that record alone, while
    // an accepted one replaces the tree with the accepted moves. Either way Current and Last end
    // on the same node.
    EXPECT_EQ(game.LoadUcciLine(c.text), c.ok) << c.text;
    EXPECT_EQ(PathOf(*game.Current()), c.path) << c.text;
    EXPECT_EQ(game.Last(), game.Current());
  }
}

TEST(GameRecord, PliesSinceCaptureFollowsTheMovesPlayed) {
  CGameChess game;
  Play(game, game.root, "h2e2 h9g7");
  EXPECT_EQ(game.PliesSinceCapture(), 2);
  Play(game, *game.Current(), "e2e6");
  // e2e6 takes the pawn on e6, which sets the count back to 0.
  EXPECT_EQ(game.PliesSinceCapture(), 0);
  Play(game, *game.Current(), "g7e6 h0g2");
  EXPECT_EQ(game.PliesSinceCapture(), 1);  // g7e6 took the cannon back
}

TEST(GameRecord, NumbersTakenFromAFileAreNeverHandedOutAgain) {
  CGameChess game;
  Play(game, game.root, "h2e2 h9g7");
  game.RaiseNodeCounter(10);
  // A lower number is ignored, so the counter stays 10.
  game.RaiseNodeCounter(5);
  EXPECT_EQ(game.NodeCounter(), 10);
  // NewNodeIndex hands out the next number and uses it up, so the move played after it gets 12.
  EXPECT_EQ(game.NewNodeIndex(), 11);
  EXPECT_EQ(Play(game, game.root, "b2e2").index, 12);
}

TEST(GameRecord, ReplaceWithTakesOverAScratchRecord) {
  CGameChess game;
  game.SetRedName("old");
  Play(game, game.root, "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2");

  CGameChess scratch;
  scratch.SetRedName("new");
  ASSERT_TRUE(scratch.LoadFenAndComment("3k5/9/9/9/9/9/9/9/4A4/4K4 w - - 0 1", "root"));
  CMoveNode& a = Play(scratch, scratch.root, "e1d2 d9d8");
  Play(scratch, scratch.root, "e1f2");
  scratch.GoTo(a);
  scratch.root.weight = 2;
  scratch.root.index = 9;

  // The nodes themselves are taken over: a reference into scratch's tree such as a now points into
  // game. game's root takes scratch's comment, weight, index and position and becomes the parent
  // of each child.
  game.ReplaceWith(std::move(scratch));
  EXPECT_EQ(game.header.red, "new");
  EXPECT_EQ(game.root.comment, "root");
  EXPECT_EQ(game.root.weight, 2);
  EXPECT_EQ(game.root.index, 9);
  EXPECT_EQ(game.root.parent, nullptr);
  EXPECT_EQ(game.GetRootFen(), "3k5/9/9/9/9/9/9/9/4A4/4K4 w - - 0 1");
  ASSERT_EQ(game.root.children.size(), 2u);
  for (const CMoveNode* child : game.root.children) EXPECT_EQ(child->parent, &game.root);
  EXPECT_EQ(game.Current(), &a);
  EXPECT_EQ(game.Last(), &a);
  // Taking over scratch's three nodes leaves the record's own count of 7, so the next move gets 8.
  EXPECT_EQ(game.NodeCounter(), 7);  // never goes back
  EXPECT_EQ(Play(game, game.root, "e0f0").index, 8);
  game.Back(3);
  EXPECT_EQ(game.Current(), &game.root);
  EXPECT_EQ(PathOf(*game.Current()->children[0]->children[0]), "e1d2 d9d8");

  // The emptied scratch is left as a fresh record at the standard start.
  EXPECT_EQ(scratch.Current(), &scratch.root);
  EXPECT_TRUE(scratch.root.children.empty());
  EXPECT_TRUE(scratch.root.comment.empty());
  EXPECT_TRUE(scratch.header.red.empty());
  EXPECT_EQ(scratch.GetRootFen(), kStart);

  // Cursors on the scratch root land on the record's own root.
  CGameChess empty;
  game.ReplaceWith(std::move(empty));
  EXPECT_EQ(game.Current(), &game.root);
  EXPECT_EQ(game.Last(), &game.root);
  EXPECT_EQ(game.GetRootFen(), kStart);
  EXPECT_NE(game.AddMove(game.root, MoveFromIccs("h2e2")), nullptr);
}

TEST(SplitStringNoCase, CutsAtTheWordInAnyCase) {
  struct Case {
    std::string text, separator;
    std::vector<std::string> pieces;
  } cases[] = {
      {"fen moves a b", "moves", {"fen ", " a b"}},
      {"fen MoVeS a", "moves", {"fen ", " a"}},
      {"movesmoves", "moves", {}},
      {"a moves moves b", "moves", {"a ", " ", " b"}},
      {"", "moves", {}},
      {"no word", "moves", {"no word"}},
      {"text", "", {"text"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces{"kept"};
    // SplitStringNoCase appends to the vector without clearing it and returns how many pieces it
    // added. Matching ignores case, empty pieces are dropped, and an empty separator yields the
    // whole text.
    EXPECT_EQ(SplitStringNoCase(c.text, c.separator, pieces), int(c.pieces.size())) << c.text;
    pieces.erase(pieces.begin());
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
}
