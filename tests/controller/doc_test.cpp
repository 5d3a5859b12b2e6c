/*
 * Tests CVqUIDoc against a setup manager the fixture owns and a clock the test moves by hand. It
 * checks how thinking time is charged to each move's mover, how legal moves and targets follow the
 * current position, and how the opening book opens from the settings and stays open.
 */
#include <gtest/gtest.h>

#include "config_xml.h"
#include "setup_manager.h"
#include "temp_program_dir.h"
#include "vq_ui_doc.h"

namespace {

class DocTest : public ::testing::Test {
 protected:
  // The fixture's setup is installed for the test's whole lifetime and cleared again in the
  // destructor.
  DocTest() { SetSetupManager(&setup_); }
  ~DocTest() override { SetSetupManager(nullptr); }

  // Plays a coordinate move at the current node, as the play flow does.
  void Play(CVqUIDoc& doc, Move m) {
    CGameChess& game = doc.Game();
    // A failed fatal assertion here ends only Play, not the test that called it.
    ASSERT_NE(game.AddMove(*game.Current(), m), nullptr);
    doc.OnMoveMade();
  }

  // The document's clock.
  std::int64_t now_ = 1'000'000;
  // Reads now_ on every call, so adding to now_ moves the document's time forward.
  CVqUIDoc::Clock clock_ = [this] { return now_; };
  TempProgramDir dir_;
  CSetupManagerEx setup_;
};

// The source square is in the low byte and the target is shifted above it. Squares count file + 9
// × rank, so H2E2 is 25 | 22 << 8.
constexpr Move MakeMoveOf(int from, int to) { return Move(from | to << 8); }
constexpr Move H2E2 = MakeMoveOf(7 + 2 * 9, 4 + 2 * 9);
constexpr Move H9G7 = MakeMoveOf(7 + 9 * 9, 6 + 7 * 9);
constexpr Move B0C2 = MakeMoveOf(1, 2 + 2 * 9);

TEST_F(DocTest, FirstMoveIsChargedToNobodyAndLaterMovesToTheirMover) {
  CVqUIDoc doc(clock_);
  doc.OnNewDocument();
  now_ += 10'000;
  Play(doc, H2E2);
  // The 10 s since OnNewDocument are charged to neither side.
  EXPECT_EQ(doc.UsedTimeMs(RED), 0);
  EXPECT_EQ(doc.UsedTimeMs(BLACK), 0);
  now_ += 4'000;
  Play(doc, H9G7);
  EXPECT_EQ(doc.UsedTimeMs(BLACK), 4'000);
  EXPECT_EQ(doc.UsedTimeMs(RED), 0);
  now_ += 2'500;
  Play(doc, B0C2);
  EXPECT_EQ(doc.UsedTimeMs(RED), 2'500);
  doc.ResetGame();
  EXPECT_EQ(doc.UsedTimeMs(RED), 0);
  EXPECT_EQ(doc.UsedTimeMs(BLACK), 0);
}

TEST_F(DocTest, LegalMovesAndTargetsFollowTheCurrentPosition) {
  CVqUIDoc doc(clock_);
  doc.OnNewDocument();
  EXPECT_EQ(doc.LegalMoves().size(), 44u);
  std::set<int> targets;
  EXPECT_EQ(doc.GetLegalTargets(7 + 2 * 9, targets), 12);  // the cannon on h2
  std::set<int> none;
  EXPECT_EQ(doc.GetLegalTargets(4 + 9 * 9, none), 0);  // a black piece while red moves
  EXPECT_EQ(doc.GetLegalTargets(40, none), 0);         // an empty point
  // 90 is one past the last point of the 9 × 10 board.
  EXPECT_EQ(doc.GetLegalTargets(90, none), 0);
  Play(doc, H2E2);
  EXPECT_TRUE(doc.LegalMoves().contains(H9G7));
}

TEST_F(DocTest, BookOpensWhenSwitchedOnAndStays) {
  CSetupManagerEx configured;
  configured.Reset();
  configured.openbook.use = false;
  ASSERT_EQ(SaveConfigXml(dir_.Path() / "config.xml", configured), 0);
  CVqUIDoc doc(clock_);
  EXPECT_EQ(doc.BookCenter(), nullptr);
  setup_.openbook.use = true;
  doc.OpenBookIfEnabled();
  COpenbookCenter* book = doc.BookCenter();
  ASSERT_NE(book, nullptr);
  setup_.openbook.use = false;
  doc.OpenBookIfEnabled();
  EXPECT_EQ(doc.BookCenter(), book);
  EXPECT_EQ(doc.GetBookMove(), MOVE_NONE);  // no book file: the engine is asked
}

}  // namespace
