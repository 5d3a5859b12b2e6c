/*
 * Tests how clicks on the pane's legal-move list become actions, using PaneTest's pane, book, fake
 * seams and its recorders for played moves, validity toggles, score changes and modal dialog runs.
 * Time is driven by seams.Advance, so a single click's action waits out the seams' double-click
 * interval. A click on the valid column then toggles the move, while a click on the score column
 * opens a score dialog. A double click on any tested column plays the move and drops the pending
 * single click. Refilling the list while a click waits cancels it, and a click must not scroll the
 * list sideways. Each test starts with the position after the cannon move shown and one book row
 * for h7e7.
 */
#include <QApplication>
#include <QScrollBar>
#include <QTimer>

#include "event_loop_wait.h"
#include "pane_fixture.h"

namespace {

using Col = CListLegalMove::Column;

class PaneClickTest : public PaneTest {
 protected:
  PaneClickTest() {
    // One book row for h7e7 under the key of the shown position, with score 30, the value the
    // score dialog opens with.
    book.Add(Row(BookKey(afterCannon), "h7e7", 30));
    ShowPosition(afterCannon);
  }

  // True when no click reached any recorder or ran a dialog.
  bool NothingHappened() const {
    return played.empty() && toggles.empty() && scores.empty() && seams.modalRuns.empty();
  }

  const Move cannon = MoveFromIccs("h7e7");
};

}  // namespace

TEST_F(PaneClickTest, ASingleClickOnTheValidColumnTogglesOnceTheDoubleClickIntervalHasPassed) {
  seams.doubleClickMs = 250;
  Click("h7e7", Col::COL_VALID);
  // With a 250 ms interval, 249 ms is still inside the double-click wait; the 250th millisecond
  // lets the toggle through.
  seams.Advance(249);
  EXPECT_TRUE(toggles.empty());
  seams.Advance(1);
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_EQ(toggles[0].move, cannon);
  EXPECT_EQ(toggles[0].rowOrScore, RowOf("h7e7"));
  EXPECT_EQ(toggles[0].bookKey, BookKey(afterCannon));
  // Later time brings no second toggle, and a toggle never plays the move.
  seams.Advance(1000);
  EXPECT_EQ(toggles.size(), 1u);
  EXPECT_TRUE(played.empty());
}

TEST_F(PaneClickTest, ADoubleClickPlaysTheMoveAndNeitherTogglesNorAsksForAScore) {
  for (int column : {Col::COL_VALID, Col::COL_SCORE, Col::COL_MOVE}) {
    SCOPED_TRACE(column);
    played.clear();
    DoubleClick("h7e7", column);
    EXPECT_EQ(played, std::vector<Move>{cannon});
    // The time a pending single click would need passes with no further action.
    seams.Advance(1000);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_TRUE(toggles.empty());
    EXPECT_TRUE(seams.modalRuns.empty());
  }
}

TEST_F(PaneClickTest, ADoubleClickThatRefillsTheListLeavesNoClickOnTheNewRows) {
  // The frame plays the move and shows the next position while the double-click is handled.
  QObject::connect(&pane, &CWorkSpaceBarMl::playMove, &pane, [this] { ShowPosition(afterBoth); });
  DoubleClick("h7e7", Col::COL_VALID);
  seams.Advance(1000);
  EXPECT_EQ(played, std::vector<Move>{cannon});
  EXPECT_TRUE(toggles.empty());
}

TEST_F(PaneClickTest, ClicksOnOtherColumnsDoNothing) {
  // Columns other than valid and score take no single-click action.
  for (int column : {Col::COL_MOVE, Col::COL_RED_WINS, Col::COL_DRAWS, Col::COL_BLACK_WINS, Col::COL_COMMENT}) {
    Click("h7e7", column);
    seams.Advance(1000);
  }
  EXPECT_TRUE(NothingHappened());
}

TEST_F(PaneClickTest, AClickOnTheScoreColumnAsksForTheScoreAndANegativeOrUnreadableOneIsZero) {
  const struct {
    QString typed;
    int stored;
  } cases[] = {{"120", 120}, {"abc", 0}, {"-5", 0}, {"", 0}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    scores.clear();
    // Each case answers the dialog with "c1", the answer under which the typed score is stored.
    AnswerScoreDialog(c.typed, "c1");
    Click("h7e7", Col::COL_SCORE);
    seams.Advance(400);
    // The dialog opens on the row's current score and with its title.
    EXPECT_EQ(shownScore, "30");
    EXPECT_EQ(shownTitle, "修改分数");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].move, cannon);
    EXPECT_EQ(scores[0].rowOrScore, c.stored);
    EXPECT_EQ(scores[0].bookKey, BookKey(afterCannon));
  }
}

TEST_F(PaneClickTest, ACancelledScoreDialogChangesNothing) {
  // Answered with "c2", the dialog runs once and no score is recorded.
  AnswerScoreDialog("500", "c2");
  Click("h7e7", Col::COL_SCORE);
  seams.Advance(400);
  EXPECT_EQ(seams.modalRuns, std::vector<QString>{"d214"});
  EXPECT_TRUE(scores.empty());
}

TEST_F(PaneClickTest, ARefillDuringTheWaitCancelsTheClick) {
  AnswerScoreDialog("500", "c1");
  // The list is refilled 200 ms after the click, with the same position or the next one, before
  // the wait ends; either refill cancels the click on both columns.
  for (const CPosition* next : {&afterCannon, &afterBoth}) {
    for (int column : {Col::COL_VALID, Col::COL_SCORE}) {
      ShowPosition(afterCannon);
      Click("h7e7", column);
      seams.Advance(200);
      ShowPosition(*next);
      seams.Advance(1000);
    }
  }
  EXPECT_TRUE(NothingHappened());
}

// In a pane narrower than the columns, a click on a column in part in view leaves the list
// where it is, the moves in view.
TEST_F(PaneClickTest, AClickKeepsTheMovesInView) {
  // 350 pixels is narrower than the columns, so the list can scroll sideways.
  pane.resize(350, 420);
  const int row = RowOf("h7e7");
  const QRect shown = List().viewport()->rect();
  const auto cell = [&](int column) { return List().visualRect(List().model()->index(row, column)); };
  for (int column : {Col::COL_VALID, Col::COL_MOVE}) {
    SCOPED_TRACE(column);
    List().horizontalScrollBar()->setValue(0);
    // The click lands on the part of the cell in view, whose centre lies inside the viewport.
    const QRect inView = cell(column) & shown;
    ASSERT_FALSE(inView.isEmpty());
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, inView.center());
    seams.Advance(1000);
    // The view brings a clicked cell into view once a double-click can no longer come, on a
    // timer of its own: a timer that falls due well after it fires after it.
    bool viewTimerDone = false;
    // Twice the real double-click interval plus 200 ms falls after the view's own timer, so once
    // this fires the view has done any scrolling it would.
    QTimer::singleShot(2 * (QApplication::doubleClickInterval() + 100), Qt::PreciseTimer,
                       [&viewTimerDone] { viewTimerDone = true; });
    ASSERT_TRUE(WaitFor([&] { return viewTimerDone; }));
    EXPECT_TRUE(shown.contains(cell(Col::COL_MOVE)));
    // The horizontal scroll stays at 0: no sideways scroll.
    EXPECT_EQ(List().horizontalScrollBar()->value(), 0);
  }
  // Of the two clicks, only the one on the valid column toggles.
  ASSERT_EQ(toggles.size(), 1u);
}

// The list still follows a chosen row up and down.
TEST_F(PaneTest, ChoosingARowOutOfViewBringsItIntoView) {
  ShowPosition(afterBoth);
  // 150 pixels tall leaves the last row of the longer list below the view.
  pane.resize(350, 150);
  List().setFocus();
  const int last = List().rowCount() - 1;
  // The last row starts out of view.
  ASSERT_FALSE(List().viewport()->rect().intersects(List().visualRect(List().model()->index(last, Col::COL_MOVE))));
  List().setCurrentCell(last, Col::COL_MOVE);
  EXPECT_TRUE(List().viewport()->rect().contains(List().visualRect(List().model()->index(last, Col::COL_MOVE))));
}
