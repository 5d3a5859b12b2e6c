/*
 * Drives the piece set-up dialog with real mouse and key events, then reads the result back from
 * the dialog's board, its piece in hand, its cursor and the game it was handed. Each Step is
 * replayed by Do as a click on a piece button, a board square, a point beside the board or the
 * dialog's own corner. PutGameTest keeps one CGameChess with a header and one played move, so
 * tests can check that a refused or cancelled set-up leaves it alone. ResetGame restores that game
 * after each accepted case. Open replaces the dialog every time, so cases never share a hand or a
 * board.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board_text.h"
#include "board_widget.h"
#include "dlg_put_game.h"
#include "game_chess.h"
#include "notation.h"
#include "program_dialog_fixture.h"

namespace {

// Two kings alone, black's on f9 and red's on e0, so they do not face each other on one file; most
// hand cases start here.
constexpr std::string_view kKingsFen = "5k3/9/9/9/9/9/9/9/9/4K4 w - - 0 1";

// One thing the user does: a piece button, or a left or right click on a square or beside
// the board.
struct Step {
  // LEFT_OFF and RIGHT_OFF click the board widget at a point above and left of its first point,
  // while RIGHT_DIALOG clicks the dialog itself.
  enum Kind { BUTTON, LEFT, RIGHT, LEFT_OFF, RIGHT_OFF, RIGHT_DIALOG } kind;
  // The square is left empty for kinds that do not aim at a square, and button is read only by
  // BUTTON.
  std::string_view square = {};
  int button = 0;
};
// Aggregate order is kind, square, button, so Button leaves the square empty and Left and Right
// leave the id at 0.
Step Button(int id) { return {Step::BUTTON, {}, id}; }
Step Left(std::string_view square) { return {Step::LEFT, square}; }
Step Right(std::string_view square) { return {Step::RIGHT, square}; }

// A set-up made in the dialog before OK: the start, the user's steps and box 1097.
struct Arrangement {
  const char* name;
  std::string_view start;
  std::vector<Step> steps;
  // Decides box 1097 after the steps: checked means black moves first in the accepted position.
  bool blackFirst;
};

// Keeps only the piece-placement field, the text before the first space, so board comparisons
// ignore side to move and counters.
std::string BoardField(const std::uint8_t* board) {
  const std::string fen = PositionToFen(board, 0);
  return fen.substr(0, fen.find(' '));
}

class PutGameTest : public ProgramDialogTest {
 protected:
  PutGameTest() {
    game_.header.event = "match";
    ResetGame();
  }

  // The start position with one move played.
  void ResetGame() {
    game_.LoadFen(kStartFen);
    // One move from the root makes the game distinguishable from a fresh one, which
    // ExpectGameUntouched relies on when a set-up is refused.
    game_.AddMove(game_.root, MoveFromIccs("h2e2"));
  }

  // Resetting dlg_ destroys any earlier dialog first. As the click tests show, orientation 0 is
  // upright with a9 top-left, 3 puts i0 there, 1 puts a0 there and 2 puts i9 there.
  CDlgPutGame& Open(std::string_view fen, int orientation = 0) {
    dlg_ = std::make_unique<CDlgPutGame>(game_, FromFen(fen), BoardOrientation(orientation));
    dlg_->show();
    return *dlg_;
  }

  // Found by object name; a missing board widget gives null and the clicks below would crash.
  CBoardWidget* Board() const { return dlg_->findChild<CBoardWidget*>(QStringLiteral("board")); }

  void ClickAt(Qt::MouseButton button, QPoint point) const { QTest::mouseClick(Board(), button, {}, point); }

  void Do(const Step& step) const {
    // Point (2,2) lies above and left of the first board point at (41,41), beyond the half-cell
    // margin, so it never maps to a square.
    const QPoint offBoard(2, 2);
    switch (step.kind) {
      case Step::BUTTON:
        QTest::mouseClick(Find<QToolButton>(*dlg_, step.button), Qt::LeftButton);
        break;
      case Step::LEFT:
      case Step::RIGHT:
        ClickAt(step.kind == Step::LEFT ? Qt::LeftButton : Qt::RightButton,
                Board()->Painter().SquareToPoint(Sq(step.square), dlg_->Orientation()));
        break;
      case Step::LEFT_OFF:
        ClickAt(Qt::LeftButton, offBoard);
        break;
      case Step::RIGHT_OFF:
        ClickAt(Qt::RightButton, offBoard);
        break;
      case Step::RIGHT_DIALOG:
        // Aims at the dialog widget rather than the board, 3 pixels in from its bottom-right
        // corner.
        QTest::mouseClick(dlg_.get(), Qt::RightButton, {}, QPoint(dlg_->width() - 3, dlg_->height() - 3));
        break;
    }
  }

  CDlgPutGame& Prepare(const Arrangement& arrangement) {
    CDlgPutGame& dlg = Open(arrangement.start);
    for (const Step& step : arrangement.steps) Do(step);
    // setChecked changes the box without a click, after all steps, so no step can undo the chosen
    // side.
    Find<QCheckBox>(dlg, 1097)->setChecked(arrangement.blackFirst);
    return dlg;
  }

  // A click on the box's indicator: the box may be wider than what it draws.
  void TurnBoard() const {
    QCheckBox* box = Find<QCheckBox>(*dlg_, 1098);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  // Button id 1 is OK; id 2, used further down, is Cancel.
  void Ok() const { QTest::mouseClick(Find<QPushButton>(*dlg_, 1), Qt::LeftButton); }

  // The game as the test set it up: one move played, header kept.
  void ExpectGameUntouched() const {
    EXPECT_EQ(game_.GetRootFen(), kStartFen);
    EXPECT_EQ(game_.Current()->move, MoveFromIccs("h2e2"));
    EXPECT_EQ(game_.header.event, "match");
  }

  CGameChess game_;
  std::unique_ptr<CDlgPutGame> dlg_;
};

// Each case opens a fresh dialog on the two kings, runs its steps and checks placement, hand and
// cursor. For example, "the held piece replaces another" takes a black pawn (1094) and clicks e0,
// so the red king is overwritten and the last rank reads "4p4" with an empty hand.
TEST_F(PutGameTest, HandSequences) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string_view board;
    Piece hand;
  } cases[] = {
      {"a piece from the hand is put down", {Button(1082), Left("a0")}, "5k3/9/9/9/9/9/9/9/9/R3K4", EMPTY},
      {"a lifted piece stays in hand", {Left("e0")}, "5k3/9/9/9/9/9/9/9/9/9", MakePiece(RED, KING)},
      {"a lifted piece moves", {Left("e0"), Left("d0")}, "5k3/9/9/9/9/9/9/9/9/3K5", EMPTY},
      {"the held piece replaces another, which is gone", {Button(1094), Left("e0")}, "5k3/9/9/9/9/9/9/9/9/4p4", EMPTY},
      {"a button drops the lifted piece", {Left("f9"), Button(1087), Left("a5")}, "9/9/9/9/P8/9/9/9/9/4K4", EMPTY},
      {"an empty hand on an empty square does nothing", {Left("a5")}, "5k3/9/9/9/9/9/9/9/9/4K4", EMPTY},
      {"a left click beside the board keeps the hand",
       {Button(1089), {Step::LEFT_OFF}},
       "5k3/9/9/9/9/9/9/9/9/4K4",
       MakePiece(BLACK, CHARIOT)},
      {"a right click removes a piece and keeps the hand",
       {Button(1089), Right("e0")},
       "5k3/9/9/9/9/9/9/9/9/9",
       MakePiece(BLACK, CHARIOT)},
      {"a right click on an empty square drops the hand",
       {Button(1089), Right("a5")},
       "5k3/9/9/9/9/9/9/9/9/4K4",
       EMPTY},
      {"a right click beside the board drops the hand",
       {Button(1089), {Step::RIGHT_OFF}},
       "5k3/9/9/9/9/9/9/9/9/4K4",
       EMPTY},
      {"a right click on the dialog drops the hand",
       {Button(1089), {Step::RIGHT_DIALOG}},
       "5k3/9/9/9/9/9/9/9/9/4K4",
       EMPTY},
      {"any number of a piece may be placed",
       {Button(1087), Left("a3"), Button(1087), Left("b3"), Button(1087), Left("c3")},
       "5k3/9/9/9/9/9/PPP6/9/9/4K4",
       EMPTY},
  };
  // Opening inside the loop gives each case a new dialog, so no piece in hand carries over from
  // the previous case.
  for (const Case& c : cases) {
    Open(kKingsFen);
    for (const Step& step : c.steps) Do(step);
    EXPECT_EQ(BoardField(dlg_->Board().data()), c.board) << c.name;
    EXPECT_EQ(dlg_->PieceInHand(), c.hand) << c.name;
    // The piece held is the cursor; with none, the arrow.
    EXPECT_EQ(dlg_->cursor().shape(), c.hand == EMPTY ? Qt::ArrowCursor : Qt::BitmapCursor) << c.name;
  }
}

TEST_F(PutGameTest, EachButtonHoldsItsPiece) {
  // Ids 1081 to 1087 hold the red king, chariot, cannon, horse, advisor, elephant and pawn; 1088
  // to 1094 hold the black pieces in the same order.
  const std::pair<int, Piece> buttons[] = {
      {1081, MakePiece(RED, KING)},       {1082, MakePiece(RED, CHARIOT)}, {1083, MakePiece(RED, CANNON)},
      {1084, MakePiece(RED, HORSE)},      {1085, MakePiece(RED, ADVISOR)}, {1086, MakePiece(RED, ELEPHANT)},
      {1087, MakePiece(RED, PAWN)},       {1088, MakePiece(BLACK, KING)},  {1089, MakePiece(BLACK, CHARIOT)},
      {1090, MakePiece(BLACK, CANNON)},   {1091, MakePiece(BLACK, HORSE)}, {1092, MakePiece(BLACK, ADVISOR)},
      {1093, MakePiece(BLACK, ELEPHANT)}, {1094, MakePiece(BLACK, PAWN)},
  };
  Open(kKingsFen);
  for (const auto& [id, piece] : buttons) {
    EXPECT_FALSE(Find<QToolButton>(*dlg_, id)->icon().isNull()) << id;
    Do(Button(id));
    // Every button's piece goes to e5, overwriting the one before, so each check sees only the
    // piece just placed.
    Do(Left("e5"));
    EXPECT_EQ(dlg_->Board()[Sq("e5")], piece) << id;
  }
}

TEST_F(PutGameTest, ClicksCountOnlyWithinTheBoard) {
  // Cell 37 at origin 4: the points run from 41 to 337 and 374; a click counts strictly
  // inside half a cell around them.
  struct Case {
    QPoint point;
    int orientation;
    std::string_view square;  // empty: the click is not on the board
  } cases[] = {
      {{22, 100}, 0, ""},    {{100, 22}, 0, ""},    {{355, 100}, 0, ""},   {{100, 392}, 0, ""}, {{23, 23}, 0, "a9"},
      {{23, 23}, 3, "i0"},   {{41, 41}, 0, "a9"},   {{58, 41}, 0, "a9"},   {{59, 41}, 0, "b9"}, {{354, 391}, 0, "i0"},
      {{354, 391}, 3, "a9"}, {{189, 374}, 0, "e0"}, {{189, 374}, 3, "e9"}, {{41, 41}, 1, "a0"}, {{41, 41}, 2, "i9"},
  };
  for (const Case& c : cases) {
    // An empty board makes the clicked chariot the only piece, so its square alone shows where the
    // click landed.
    Open("9/9/9/9/9/9/9/9/9/9 w - - 0 1", c.orientation);
    Do(Button(1082));
    ClickAt(Qt::LeftButton, c.point);
    const std::string at = std::to_string(c.point.x()) + "," + std::to_string(c.point.y()) + " orientation " +
                           std::to_string(c.orientation);
    if (c.square.empty()) {
      EXPECT_EQ(BoardField(dlg_->Board().data()), "9/9/9/9/9/9/9/9/9/9") << at;
      EXPECT_EQ(dlg_->PieceInHand(), MakePiece(RED, CHARIOT)) << at;
    } else {
      EXPECT_EQ(dlg_->Board()[Sq(c.square)], MakePiece(RED, CHARIOT)) << at;
      EXPECT_EQ(dlg_->PieceInHand(), EMPTY) << at;
    }
  }
}

TEST_F(PutGameTest, TurningTheBoardAlternatesWithTheUpright) {
  // From upright the box turns to 3, and from any other orientation it goes back to 0.
  for (auto [from, to] : {std::pair{0, 3}, {3, 0}, {1, 0}, {2, 0}}) {
    Open(kKingsFen, from);
    TurnBoard();
    EXPECT_EQ(dlg_->Orientation(), BoardOrientation(to)) << from;
    EXPECT_EQ(Board()->Orientation(), BoardOrientation(to)) << from;
  }
  // Turned once from upright, the top-left point is i0.
  Open("9/9/9/9/9/9/9/9/9/9 w - - 0 1", 0);
  TurnBoard();
  Do(Button(1082));
  // The top-left point (41,41) is i0 once turned, matching the orientation 3 case of the click
  // test.
  ClickAt(Qt::LeftButton, {41, 41});
  EXPECT_EQ(dlg_->Board()[Sq("i0")], MakePiece(RED, CHARIOT));
}

// "black to move out of check" is accepted because the chariot on f0 checks the black king and
// black is the side to move; the same board with red to move is refused further down.
TEST_F(PutGameTest, OkStartsANewGameFromAConsistentPosition) {
  struct Case {
    Arrangement arrangement;
    std::string_view fen;
  } cases[] = {
      {{"start position at once", kStartFen, {}, false}, kStartFen},
      {{"kings with black to move", kKingsFen, {}, true}, "5k3/9/9/9/9/9/9/9/9/4K4 b - - 0 1"},
      {{"black to move out of check", kKingsFen, {Button(1082), Left("f0")}, true},
       "5k3/9/9/9/9/9/9/9/9/4KR3 b - - 0 1"},
  };
  for (const Case& c : cases) {
    const char* name = c.arrangement.name;
    CDlgPutGame& dlg = Prepare(c.arrangement);
    Ok();
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << name;
    EXPECT_FALSE(dlg.isVisible()) << name;
    EXPECT_EQ(game_.GetRootFen(), c.fen) << name;
    EXPECT_EQ(game_.Current(), &game_.root) << name;
    EXPECT_TRUE(game_.root.children.empty()) << name;
    EXPECT_EQ(game_.header.event, "match") << name;
    EXPECT_TRUE(seams_.boxes.empty()) << name;
    // An accepted set-up replaced the game, so it is rebuilt before the next case.
    ResetGame();
  }
}

// Box 1097 starts from the side to move of the position handed in, so OK at once keeps it.
TEST_F(PutGameTest, OkAtOnceKeepsTheSideToMove) {
  for (std::string_view fen : {"5k3/9/9/9/9/9/9/9/9/4K4 b - - 0 1", "5k3/9/9/9/9/9/9/9/9/4K4 w - - 0 1"}) {
    CDlgPutGame& dlg = Open(fen);
    EXPECT_EQ(Find<QCheckBox>(dlg, 1097)->isChecked(), fen.find(" b ") != fen.npos) << fen;
    Ok();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << fen;
    EXPECT_EQ(game_.GetRootFen(), fen) << fen;
    ResetGame();
  }
}

TEST_F(PutGameTest, AnIllegalSetUpSaysWhyAndLeavesTheGame) {
  // "kings facing on an open file" lifts the black king from f9 and puts it on e9, opposite the
  // red king on e0 with nothing between. "nine red pawns" adds four to the five of the start
  // position.
  const Arrangement cases[] = {
      {"red king lifted off", kStartFen, {Right("e0")}, false},
      {"kings facing on an open file", kKingsFen, {Left("f9"), Left("e9")}, false},
      {"a sixth red pawn", kStartFen, {Button(1087), Left("e5")}, false},
      {"nine red pawns",
       kStartFen,
       {Button(1087), Left("a5"), Button(1087), Left("c5"), Button(1087), Left("e5"), Button(1087), Left("g5")},
       false},
      {"the side to move gives check", kKingsFen, {Button(1082), Left("f0")}, false},
      {"a red pawn behind its start", kKingsFen, {Button(1087), Left("a0")}, false},
      {"a king outside its palace", kKingsFen, {Left("e0"), Left("a0")}, false},
      {"no pieces at all", "9/9/9/9/9/9/9/9/9/9 w - - 0 1", {}, true},
  };
  for (const Arrangement& c : cases) {
    // Cleared per case, so the size check counts only the box raised by this case's OK.
    seams_.boxes.clear();
    CDlgPutGame& dlg = Prepare(c);
    // Taken before OK, to show that a refusal leaves the dialog's board as the user arranged it.
    const std::string board = BoardField(dlg.Board().data());
    Ok();
    ASSERT_EQ(seams_.boxes.size(), 1u) << c.name;
    EXPECT_EQ(seams_.boxes[0].text, LangText(u"DlgPutgame", u"illegal_pos")) << c.name;
    EXPECT_EQ(seams_.boxes[0].caption, LangText(u"Mainframe", u"app_title1")) << c.name;
    EXPECT_TRUE(dlg.isVisible()) << c.name;
    EXPECT_EQ(BoardField(dlg.Board().data()), board) << c.name;
    ExpectGameUntouched();
    // Cancel after the refusal changes nothing either.
    QTest::mouseClick(Find<QPushButton>(dlg, 2), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected) << c.name;
    ExpectGameUntouched();
  }
}

TEST_F(PutGameTest, EscapeIsIgnoredAndTheCloseBoxCancels) {
  CDlgPutGame& dlg = Open(kKingsFen);
  Do(Left("e0"));
  // Escape neither closes the dialog nor drops the lifted king; close() then rejects.
  QTest::keyClick(&dlg, Qt::Key_Escape);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.PieceInHand(), MakePiece(RED, KING));
  dlg.close();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  ExpectGameUntouched();
}

// Without any piece picture the set-up dialog's board says so in a box over the dialog.
TEST_F(DialogTest, TheMissingPiecesBoxBelongsToTheDialog) {
  // DialogTest, unlike ProgramDialogTest, links no picture folder, so the constructor already has
  // no piece pictures and raises its box before the dialog is shown.
  FakeUiSeams seams;
  CGameChess game;
  CDlgPutGame dlg(game, FromFen(kKingsFen), BoardOrientation::RedBottom);
  ASSERT_FALSE(seams.boxes.empty());
  for (const FakeUiSeams::Box& box : seams.boxes) EXPECT_EQ(box.owner, &dlg);
}

}  // namespace
