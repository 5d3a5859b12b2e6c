/*
 * Drives the analysis-line board dialog through its buttons. LoadPvLine takes a FEN followed by
 * "moves" and ICCS moves. The navigation buttons then walk the loaded game, and Ply, Origin and
 * Destination read back the current ply and the frames of the last move. A fresh-load button pulls
 * the newest line and the orientation from two callbacks owned by the fixture.
 */
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <string_view>

#include "board_text.h"
#include "board_widget.h"
#include "dlg_aidetail_board.h"
#include "program_dialog_fixture.h"

namespace {

// Two captures, then three quiet moves.
const std::string kLine = std::string(kStartFen) + " moves h2h9 i9h9 h0g2 b9c7 b2e2";

class AidetailBoardTest : public ProgramDialogTest {
 protected:
  // The callbacks read ring_ and orientation_ whenever the dialog asks. Both members are declared
  // before board_, so they already exist when its constructor runs.
  AidetailBoardTest() : board_([this] { return ring_; }, [this] { return orientation_; }) { board_.show(); }

  void Click(int id) { QTest::mouseClick(Find<QPushButton>(board_, id), Qt::LeftButton); }
  // This is the ply count of the game node the board is showing.
  int Ply() const { return board_.Game().Current()->state.plyCount; }
  // The frames mark the last move shown, and are SQ_NONE when no move has been played.
  Square Destination() const { return board_.BoardView().Destination(); }
  Square Origin() const { return board_.BoardView().Origin(); }

  std::string ring_;
  BoardOrientation orientation_ = BoardOrientation::RedBottom;
  CDlgAidetailBoard board_;
};

// The cannon takes the horse on h9 and the chariot takes the cannon back, then three quiet moves
// follow. Loading therefore ends at ply 5, with 3 plies since the last capture.
TEST_F(AidetailBoardTest, StepsThroughTheLine) {
  board_.LoadPvLine(kLine);
  ASSERT_TRUE(board_.IsLoaded());
  EXPECT_EQ(Ply(), 5);
  EXPECT_EQ(Destination(), Sq("e2"));
  EXPECT_EQ(Origin(), Sq("b2"));

  struct Case {
    int button;
    int ply;
    int pliesSinceCapture;
    std::string_view destination;  // empty: no frames
    std::string_view origin;
  } steps[] = {
      {1117, 0, 0, "", ""},      // |< to the line's first position
      {1118, 0, 0, "", ""},      // < at the start changes nothing
      {1119, 1, 0, "h9", "h2"},  // >
      {1119, 2, 0, "h9", "i9"},  // >
      {1120, 5, 3, "e2", "b2"},  // >| to the end
      {1119, 5, 3, "e2", "b2"},  // > at the end changes nothing
      {1118, 4, 2, "c7", "b9"},  // <
      {1118, 3, 1, "g2", "h0"},  // <
      {1117, 0, 0, "", ""},      // |<
      {1120, 5, 3, "e2", "b2"},  // >| back to the fifth move
  };
  // Per the comments above, 1117 to 1120 go to the start, one back, one forward and to the end.
  // Each click is followed by checks of the ply, the capture counter and both frames.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const auto& s = steps[i];
    Click(s.button);
    EXPECT_EQ(Ply(), s.ply) << "step " << i;
    EXPECT_EQ(board_.Game().PliesSinceCapture(), s.pliesSinceCapture) << "step " << i;
    EXPECT_EQ(Destination(), s.destination.empty() ? SQ_NONE : Sq(s.destination)) << "step " << i;
    EXPECT_EQ(Origin(), s.origin.empty() ? SQ_NONE : Sq(s.origin)) << "step " << i;
  }
}

// A line loads as far as its moves are legal. h9h5 is no legal black move, so the board stops
// after h2e2 at ply 1 and still counts as loaded.
TEST_F(AidetailBoardTest, LinesLoadAsFarAsTheyArePlayable) {
  struct Case {
    const char* name;
    std::string line;
    bool loaded;
    int ply;
    std::string fen;  // of the shown position
  } cases[] = {
      {"no moves", std::string("3k5/9/9/9/9/9/9/9/4R4/4K4 b - - 0 1"), true, 0, "3k5/9/9/9/9/9/9/9/4R4/4K4 b - - 0 1"},
      {"moves keyword only", std::string(kStartFen) + " moves", true, 0, std::string(kStartFen)},
      {"an illegal second move", std::string(kStartFen) + " moves h2e2 h9h5 h0g2", true, 1,
       "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1"},
  };
  for (const Case& c : cases) {
    board_.LoadPvLine(c.line);
    EXPECT_EQ(board_.IsLoaded(), c.loaded) << c.name;
    EXPECT_EQ(Ply(), c.ply) << c.name;
    EXPECT_EQ(board_.Game().Current()->position.GetFen(), c.fen) << c.name;
    // With no move played, neither frame is set.
    if (c.ply == 0) {
      EXPECT_EQ(Destination(), SQ_NONE) << c.name;
      EXPECT_EQ(Origin(), SQ_NONE) << c.name;
    }
  }
}

// After stepping back to ply 4, each of these lines leaves that board untouched. The first has no
// FEN, the second is empty, and the third places both kings on the e-file with nothing between
// them.
TEST_F(AidetailBoardTest, ALineWithoutAPositionLeavesTheBoard) {
  board_.LoadPvLine(kLine);
  Click(1118);
  for (std::string_view line : {"garbage moves h2e2", "", "4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1 moves e0e1"}) {
    board_.LoadPvLine(line);
    EXPECT_FALSE(board_.IsLoaded()) << line;
    EXPECT_EQ(Ply(), 4) << line;
    EXPECT_EQ(Destination(), Sq("c7")) << line;
  }
}

// Button 1160 reads the ring and the orientation at the moment of the click.
TEST_F(AidetailBoardTest, FreshLoadsTheNewestLineInTheViewsOrientation) {
  orientation_ = BoardOrientation::BlackBottom;
  ring_ = kLine;
  Click(1160);
  EXPECT_EQ(Ply(), 5);
  EXPECT_EQ(board_.BoardView().Orientation(), BoardOrientation::BlackBottom);

  // An empty ring leaves the board as it was.
  Click(1117);
  ring_.clear();
  orientation_ = BoardOrientation::RedBottom;
  // Clicking with an empty ring also ignores the RedBottom orientation, so BlackBottom stays.
  Click(1160);
  EXPECT_EQ(Ply(), 0);
  EXPECT_EQ(board_.BoardView().Orientation(), BoardOrientation::BlackBottom);

  // A non-empty ring updates both the game and the orientation again.
  ring_ = std::string(kStartFen) + " moves b0c2";
  Click(1160);
  EXPECT_EQ(Ply(), 1);
  EXPECT_EQ(Destination(), Sq("c2"));
  EXPECT_EQ(board_.BoardView().Orientation(), BoardOrientation::RedBottom);
}

// OK (id 1) and Escape hide the dialog rather than ending it, and show() brings it back.
TEST_F(AidetailBoardTest, OkAndEscapeHideTheToolWindow) {
  EXPECT_TRUE(board_.windowFlags().testFlag(Qt::Tool));
  Click(1);
  EXPECT_FALSE(board_.isVisible());
  board_.show();
  QTest::keyClick(&board_, Qt::Key_Escape);
  EXPECT_FALSE(board_.isVisible());
  board_.show();
  EXPECT_TRUE(board_.isVisible());
}

}  // namespace
