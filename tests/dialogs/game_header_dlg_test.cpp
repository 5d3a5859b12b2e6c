/*
 * Tests the dialog that edits a game's header: it shows each header field in its own line edit and
 * the result in a list of four entries, writes back into the CGameHeader it was given when
 * accepted, and leaves it alone when rejected. Header texts are GBK bytes, so the tests convert
 * with QStringToGbk and GbkToQString. They check that fields left alone come back byte for byte,
 * edited ones come back trimmed, emptied ones keep their old text, and a stored result code
 * outside the list becomes RESULT_NONE. The fixture fills every field with a known value so each
 * test can tell which fields the dialog wrote.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <map>
#include <optional>

#include "dialog_fixture.h"
#include "dlg_game_header.h"
#include "game_chess.h"
#include "hostile_texts.h"

namespace {

class GameHeaderDlgTest : public DialogTest {
 protected:
  GameHeaderDlgTest() {
    CGameHeader& h = game_.header;
    h.event = "Spring Cup";
    h.site = "Hall";
    h.date = "2024-03-01";
    h.round = "3";
    // Stored as GBK bytes, as header texts are, so the dialog's conversion is part of every check.
    h.red = QStringToGbk(QStringLiteral("王五"));
    h.black = "Li";
    h.redteam = "North";
    h.blackteam = "South";
    h.annotator = "Chen";
    h.result = RESULT_BLACK_WINS;
  }

  CGameChess game_;
};

// Ids of the edits: per the map below, EVENT_EDIT is the first of consecutive ids, event through
// annotator, and RED_EDIT + 1 is the black player's edit.
constexpr int RED_EDIT = 1088;
constexpr int ANNOTATOR_EDIT = 1092;
constexpr int EVENT_EDIT = 1084;

TEST_F(GameHeaderDlgTest, ShowsEveryFieldAndTheResult) {
  CDlgGameHeader dialog(game_.header);
  EXPECT_EQ(dialog.objectName(), "d169");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("编辑棋局信息"));
  const std::map<int, QString> shown{{1084, "Spring Cup"}, {1085, "Hall"},  {1086, "2024-03-01"},
                                     {1087, "3"},          {1088, "王五"},  {1089, "Li"},
                                     {1090, "North"},      {1091, "South"}, {1092, "Chen"}};
  for (const auto& [id, text] : shown) EXPECT_EQ(Find<QLineEdit>(dialog, id)->text(), text) << id;
  QComboBox* result = Find<QComboBox>(dialog, CDlgGameHeader::RESULT_LIST_ID);
  ASSERT_EQ(result->count(), 4);
  EXPECT_EQ(result->itemText(2), QStringLiteral("和棋"));
  // The list index equals the GameResult value, so the list's order follows the result codes.
  EXPECT_EQ(result->currentIndex(), RESULT_BLACK_WINS);
  EXPECT_EQ(Find<QLabel>(dialog, 1151)->text(), QStringLiteral("红方棋手"));
}

// An empty optional leaves the stored result or the list as the fixture set them.
struct HeaderCase {
  const char* name;
  std::map<int, QString> typed;  // edit id -> text
  std::optional<int> stored;     // result code stored before the dialog opens
  std::optional<int> chosen;     // result entry chosen; -1 for none
  std::string red;
  std::string annotator;
  std::string event;
  GameResult result;
};

TEST_F(GameHeaderDlgTest, OkStoresTrimmedTextsAndKeepsEmptiedFields) {
  const std::string wangWu = QStringToGbk(QStringLiteral("王五"));
  const std::string zhao = QStringToGbk(QStringLiteral("赵六"));
  // The second case also shows that an edit of only blanks counts as emptied, so event keeps
  // Spring Cup.
  const HeaderCase cases[] = {
      {"unchanged", {}, {}, {}, wangWu, "Chen", "Spring Cup", RESULT_BLACK_WINS},
      {"emptied red keeps the name",
       {{RED_EDIT, ""}, {EVENT_EDIT, "   "}},
       {},
       {},
       wangWu,
       "Chen",
       "Spring Cup",
       RESULT_BLACK_WINS},
      {"blanks trimmed",
       {{RED_EDIT, "  赵六 "}, {EVENT_EDIT, " Final "}},
       {},
       {},
       zhao,
       "Chen",
       "Final",
       RESULT_BLACK_WINS},
      {"draw chosen", {}, {}, RESULT_DRAW, wangWu, "Chen", "Spring Cup", RESULT_DRAW},
      {"red wins chosen", {}, {}, RESULT_RED_WINS, wangWu, "Chen", "Spring Cup", RESULT_RED_WINS},
      {"no result stays none", {}, RESULT_NONE, {}, wangWu, "Chen", "Spring Cup", RESULT_NONE},
      {"unknown code becomes none, not a red win", {}, 7, {}, wangWu, "Chen", "Spring Cup", RESULT_NONE},
      {"nothing chosen is no result", {}, {}, -1, wangWu, "Chen", "Spring Cup", RESULT_NONE},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game per case, so what one case stores cannot carry into the next.
    CGameChess game;
    game.header = game_.header;
    if (c.stored) game.header.result = static_cast<GameResult>(*c.stored);
    CDlgGameHeader dialog(game.header);
    dialog.show();
    for (const auto& [id, text] : c.typed) Find<QLineEdit>(dialog, id)->setText(text);
    if (c.chosen) Find<QComboBox>(dialog, CDlgGameHeader::RESULT_LIST_ID)->setCurrentIndex(*c.chosen);
    // accept() is called directly, so the stored values come from accepting itself and not from a
    // button.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(game.header.red, c.red);
    EXPECT_EQ(game.header.annotator, c.annotator);
    EXPECT_EQ(game.header.event, c.event);
    EXPECT_EQ(game.header.result, c.result);
    // Site is never typed into, so any change to it would come from the dialog alone.
    EXPECT_EQ(game.header.site, "Hall");
  }
}

// OK stores back byte for byte what the person did not change, however long, and in GBK
// that does not convert; only an edited field takes its edit.
TEST_F(GameHeaderDlgTest, OkKeepsEveryTextThatWasNotEdited) {
  std::string longName;
  for (int i = 0; i < 50'000; ++i) longName += QStringToGbk(QStringLiteral("王"));
  // Each character takes two GBK bytes, so 50,000 of them make 100,000 bytes.
  ASSERT_EQ(longName.size(), 100'000u);
  game_.header.red = longName;
  game_.header.black = longName;
  game_.header.site = " Hall\x81";  // a blank and a lead byte without its trail byte
  const CGameHeader before = game_.header;
  {
    CDlgGameHeader dialog(game_.header);
    dialog.show();
    dialog.accept();
  }
  EXPECT_TRUE(game_.header.red == before.red) << game_.header.red.size() << " bytes";
  EXPECT_TRUE(game_.header.black == before.black) << game_.header.black.size() << " bytes";
  EXPECT_EQ(game_.header.site, before.site);

  CDlgGameHeader dialog(game_.header);
  dialog.show();
  QLineEdit* black = Find<QLineEdit>(dialog, RED_EDIT + 1);
  black->setText(black->text() + "!");
  Find<QLineEdit>(dialog, EVENT_EDIT)->setText("Final");
  dialog.accept();
  // The edited field went through the edit and back, and still holds all 100,000 bytes with the
  // appended mark.
  EXPECT_TRUE(game_.header.black == longName + "!") << game_.header.black.size() << " bytes";
  EXPECT_EQ(game_.header.event, "Final");
  EXPECT_TRUE(game_.header.red == before.red) << game_.header.red.size() << " bytes";
  EXPECT_EQ(game_.header.site, before.site);
}

TEST_F(GameHeaderDlgTest, FileTextsAreShownAsTheyAreWithinTheScreen) {
  OpenedFileProbe picture(dir_.Path() / "picture.png");
  for (const HostileText& hostile : HostileTexts(picture.Path())) {
    SCOPED_TRACE(hostile.name);
    CGameChess game;
    CGameHeader& h = game.header;
    // The same bytes go into every text field, so each one is checked against the same text.
    h.event = h.site = h.date = h.round = h.red = h.black = h.redteam = h.blackteam = h.annotator = hostile.gbk;
    CDlgGameHeader dialog(game.header);
    for (int id = EVENT_EDIT; id < EVENT_EDIT + CDlgGameHeader::FIELD_COUNT; ++id)
      EXPECT_TRUE(Find<QLineEdit>(dialog, id)->text() == GbkToQString(hostile.gbk)) << id;
    ExpectEveryLabelPlain(dialog);
    ExpectWithinScreen(dialog);
    // The dialog must not open the file that the hostile texts name.
    EXPECT_FALSE(picture.Opened());
  }
}

TEST_F(GameHeaderDlgTest, AStoredCodeOutsideTheListSelectsNoEntry) {
  // -2 is no index of the list, so nothing should be selected.
  game_.header.result = static_cast<GameResult>(-2);
  CDlgGameHeader dialog(game_.header);
  EXPECT_EQ(Find<QComboBox>(dialog, CDlgGameHeader::RESULT_LIST_ID)->currentIndex(), -1);
}

TEST_F(GameHeaderDlgTest, EmptyAnnotatorIsOfferedAndStoredAsTheFans) {
  game_.header.annotator.clear();
  CDlgGameHeader dialog(game_.header);
  dialog.show();
  // An empty annotator is offered as this default text and stored as such on accept.
  EXPECT_EQ(Find<QLineEdit>(dialog, ANNOTATOR_EDIT)->text(), "VqChess fans");
  dialog.accept();
  EXPECT_EQ(game_.header.annotator, "VqChess fans");
}

TEST_F(GameHeaderDlgTest, CancelLeavesTheHeader) {
  CDlgGameHeader dialog(game_.header);
  dialog.show();
  Find<QLineEdit>(dialog, RED_EDIT)->setText("Somebody");
  Find<QComboBox>(dialog, CDlgGameHeader::RESULT_LIST_ID)->setCurrentIndex(RESULT_DRAW);
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(game_.header.red, QStringToGbk(QStringLiteral("王五")));
  // The typed name and the chosen draw are both dropped on reject.
  EXPECT_EQ(game_.header.result, RESULT_BLACK_WINS);
}

}  // namespace
