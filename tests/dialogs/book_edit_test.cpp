/*
 * Tests the book edits made from the move-list pane: toggling a move's valid mark and setting its
 * score. The fixture connects the pane's toggleValid and setScore signals to ToggleBookMoveValid
 * and SetBookMoveScore. Each edit is applied to the fixture's current position with the key that
 * came with the signal. The list is refilled from the centre's move map only when the edit is
 * taken, and each signal's outcome is appended to applied. The tests check the rows under the
 * position's key and mirror key, the move map, and the list's cells and marks.
 */
#include "book_edits.h"
#include "pane_fixture.h"

namespace {

using Col = CListLegalMove::Column;

// The pane wired to its book as the frame wires it: each edit is applied to the frame's
// current position with the key captured at the click.
class BookEditTest : public PaneTest {
 protected:
  BookEditTest() {
    // An edit the book takes is shown as the frame's refresh shows it: the list filled again
    // from the book's map.
    QObject::connect(&pane, &CWorkSpaceBarMl::toggleValid, &pane, [this](Move m, int, std::uint64_t key) {
      // Only whether an optional came back is recorded, not its value, so switching a mark off
      // still counts as applied.
      const std::optional<bool> on = ToggleBookMoveValid(&center, current, key, m);
      if (on) List().FillFromBook(current, center.MoveMap());
      applied.push_back(on.has_value());
    });
    QObject::connect(&pane, &CWorkSpaceBarMl::setScore, &pane, [this](Move m, int score, std::uint64_t key) {
      const bool set = SetBookMoveScore(&center, current, key, m, score);
      if (set) List().FillFromBook(current, center.MoveMap());
      applied.push_back(set);
    });
  }

  // Advancing the seams clock by the double-click interval lets two calls in a row count as two
  // single clicks, as the double toggle in the first test needs.
  void ToggleByClick(const char* iccs) {
    Click(iccs, Col::COL_VALID);
    seams.Advance(seams.doubleClickMs);
  }

  // The answer is queued before the click because the click opens the score dialog; whileOpen runs
  // while that dialog is open, which is where a test can change the shown position.
  void SetScoreByClick(const char* iccs, int score, std::function<void()> whileOpen = {}) {
    AnswerScoreDialog(QString::number(score), "c1", std::move(whileOpen));
    Click(iccs, Col::COL_SCORE);
    seams.Advance(seams.doubleClickMs);
  }

  // Both keys are of afterCannon: an edit is stored under the position and its mirror, so an h7e7
  // row under key is matched by a b7e7 row under mirrorKey.
  const std::uint64_t key = BookKey(afterCannon);
  const std::uint64_t mirrorKey = BookKeyMirror(afterCannon);
  std::vector<bool> applied;
};

}  // namespace

// The first toggle adds a row with score 999999 under each key; the second keeps both rows but
// with the trailing 0 argument, and the list clears the mark.
TEST_F(BookEditTest, ToggleWritesUnderBothMirrorKeysAndShowsTheMark) {
  ShowPosition(afterCannon);

  ToggleByClick("h7e7");
  EXPECT_EQ(applied, std::vector<bool>{true});
  EXPECT_EQ(book.Rows(key), std::vector<BookRow>{Added(key, "h7e7", 999999)});
  EXPECT_EQ(book.Rows(mirrorKey), std::vector<BookRow>{Added(mirrorKey, "b7e7", 999999)});
  EXPECT_EQ(center.MoveMap().at(MoveFromIccs("h7e7")).valid, 1);
  EXPECT_EQ(Cell("h7e7", Col::COL_SCORE), "999999");
  EXPECT_TRUE(HasValidMark("h7e7"));

  // Switching it off removes the mark and leaves the score shown.
  ToggleByClick("h7e7");
  EXPECT_EQ(book.Rows(key), std::vector<BookRow>{Added(key, "h7e7", 999999, 0)});
  EXPECT_EQ(book.Rows(mirrorKey), std::vector<BookRow>{Added(mirrorKey, "b7e7", 999999, 0)});
  EXPECT_EQ(Cell("h7e7", Col::COL_SCORE), "999999");
  EXPECT_FALSE(HasValidMark("h7e7"));
}

TEST_F(BookEditTest, AToggleTheBookRefusesStillShowsInMapAndList) {
  // The trigger aborts every insert into bhobk, so the book stays empty, yet the toggle still
  // counts as applied and the map and list show the move as valid.
  book.Exec("create trigger refuse before insert on bhobk begin select raise(abort, 'refused'); end");
  ShowPosition(afterCannon);
  ToggleByClick("h7e7");
  EXPECT_EQ(applied, std::vector<bool>{true});
  EXPECT_TRUE(book.Rows(key).empty());
  EXPECT_EQ(center.MoveMap().at(MoveFromIccs("h7e7")).valid, 1);
  EXPECT_TRUE(HasValidMark("h7e7"));
}

TEST_F(BookEditTest, ScoreIsWrittenUnderBothMirrorKeysAndShown) {
  book.Add(Row(key, "h7e7", 30));
  book.Add(Row(mirrorKey, "b7e7", 30));
  ShowPosition(afterCannon);

  SetScoreByClick("h7e7", 120);
  EXPECT_EQ(applied, std::vector<bool>{true});
  EXPECT_EQ(book.Rows(key), std::vector<BookRow>{Row(key, "h7e7", 120)});
  EXPECT_EQ(book.Rows(mirrorKey), std::vector<BookRow>{Row(mirrorKey, "b7e7", 120)});
  EXPECT_EQ(center.MoveMap().at(MoveFromIccs("h7e7")).score, 120);
  EXPECT_EQ(Cell("h7e7", Col::COL_SCORE), "120");
}

TEST_F(BookEditTest, AScoreConfirmedAfterThePositionChangedIsDropped) {
  book.Add(Row(key, "h7e7", 30));
  book.Add(Row(BookKey(afterBoth), "h7e7", 30));  // a row a stale write would change
  ShowPosition(afterCannon);
  const std::vector<BookRow> before = book.Rows(BookKey(afterBoth));

  // The engine answers while the dialog is open, and the frame shows the new position.
  SetScoreByClick("h7e7", 500, [this] { ShowPosition(afterBoth); });
  EXPECT_EQ(applied, std::vector<bool>{false});
  EXPECT_EQ(book.Rows(key), std::vector<BookRow>{Row(key, "h7e7", 30)});
  EXPECT_EQ(book.Rows(BookKey(afterBoth)), before);
  EXPECT_TRUE(book.Rows(BookKeyMirror(afterBoth)).empty());
  for (const auto& [move, entry] : center.MoveMap()) EXPECT_NE(entry.score, 500) << MoveToIccs(move);
}

TEST_F(BookEditTest, AToggleForAFormerPositionIsRefused) {
  ShowPosition(afterCannon);
  const Move cannon = MoveFromIccs("h7e7");
  // With current moved on and the centre queried for afterBoth, key names a former position and
  // both edits refuse.
  current = afterBoth;
  ASSERT_EQ(center.QueryPosition(afterBoth), 0);
  const BookMoveMap mapBefore = center.MoveMap();

  EXPECT_FALSE(ToggleBookMoveValid(&center, current, key, cannon));
  EXPECT_FALSE(SetBookMoveScore(&center, current, key, cannon, 7));
  for (std::uint64_t k : {key, mirrorKey, BookKey(afterBoth), BookKeyMirror(afterBoth)})
    EXPECT_TRUE(book.Rows(k).empty()) << k;
  EXPECT_EQ(center.MoveMap().size(), mapBefore.size());
  for (const auto& [move, entry] : center.MoveMap()) {
    EXPECT_EQ(entry.valid, mapBefore.at(move).valid);
    EXPECT_EQ(entry.score, mapBefore.at(move).score);
  }
  EXPECT_FALSE(HasValidMark("h7e7"));
  EXPECT_EQ(Cell("h7e7", Col::COL_SCORE), "0");
}

TEST_F(BookEditTest, WithoutABookCentreEditsDoNothing) {
  ShowPosition(afterCannon);
  const Move cannon = MoveFromIccs("h7e7");
  // With a null centre both edits return false and nothing is written or shown.
  EXPECT_FALSE(ToggleBookMoveValid(nullptr, current, key, cannon));
  EXPECT_FALSE(SetBookMoveScore(nullptr, current, key, cannon, 7));
  EXPECT_TRUE(book.Rows(key).empty());
  EXPECT_FALSE(HasValidMark("h7e7"));
  EXPECT_EQ(Cell("h7e7", Col::COL_SCORE), "0");
}
