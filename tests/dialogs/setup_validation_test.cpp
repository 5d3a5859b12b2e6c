/*
 * Tables the numeric edits of the time-limit, book and engine pages with values at, inside and
 * beyond their ranges. Each row runs twice: once through OK while the interface page shows, and
 * once through Apply on the edit's own page. A row with a message must bring exactly that DlgSetup
 * text, leave the sheet open, make no host call and store nothing. A row without a message must
 * pass. Three more tests cover the book without a book file, the leave count with the book off,
 * and a stored thread count out of range.
 */
#include <QRadioButton>

#include "settings_fixture.h"

namespace {

struct EditCase {
  const char* name;
  // Sheet page index as the rows use it: 1 for threads, 2 for the time-limit edits, 3 for leave.
  int page;
  int mode;  // time-limit radio group: 0 depth and seconds, 1 minutes and increment
  int edit;
  const char* text;
  const char16_t* message;  // nullptr when the value is accepted
};

// Lets googletest print a row by its name in failure messages.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

constexpr int DEPTH = 1070, SECONDS = 1071, MINUTES = 1072, INCREMENT = 1073, LEAVE = 1078, THREADS = 1066;

// The ranges as the rows fix them: depth 12 to 100, seconds 1 to 86400, minutes 1 to 1440,
// increment 0 to 3600, leave 1 to 300, threads 1 to 64. Leading blanks and letters are refused,
// and an edit of the unselected mode is not checked.
const EditCase kCases[] = {
    {"depth_low_end", 2, 0, DEPTH, "12", nullptr},
    {"depth_high_end", 2, 0, DEPTH, "100", nullptr},
    {"depth_below", 2, 0, DEPTH, "11", u"tl_overdepth"},
    {"depth_above", 2, 0, DEPTH, "101", u"tl_overdepth"},
    {"depth_zero", 2, 0, DEPTH, "0", u"tl_overdepth"},
    {"depth_empty", 2, 0, DEPTH, "", u"tl_overdepth"},
    {"depth_not_a_number", 2, 0, DEPTH, "2x", u"tl_overdepth"},
    {"depth_with_blank", 2, 0, DEPTH, " 20", u"tl_overdepth"},
    {"depth_ignored_in_mode_1", 2, 1, DEPTH, "0", nullptr},
    {"seconds_low_end", 2, 0, SECONDS, "1", nullptr},
    {"seconds_high_end", 2, 0, SECONDS, "86400", nullptr},
    {"seconds_zero", 2, 0, SECONDS, "0", u"tl_oversec"},
    {"seconds_above", 2, 0, SECONDS, "86401", u"tl_oversec"},
    {"seconds_empty", 2, 0, SECONDS, "", u"tl_oversec"},
    {"seconds_beyond_int", 2, 0, SECONDS, "99999999999", u"tl_oversec"},
    {"minutes_low_end", 2, 1, MINUTES, "1", nullptr},
    {"minutes_high_end", 2, 1, MINUTES, "1440", nullptr},
    {"minutes_zero", 2, 1, MINUTES, "0", u"tl_overmin"},
    {"minutes_above", 2, 1, MINUTES, "1441", u"tl_overmin"},
    {"minutes_empty", 2, 1, MINUTES, "", u"tl_overmin"},
    {"minutes_ignored_in_mode_0", 2, 0, MINUTES, "abc", nullptr},
    {"increment_zero", 2, 1, INCREMENT, "0", nullptr},
    {"increment_high_end", 2, 1, INCREMENT, "3600", nullptr},
    {"increment_negative", 2, 1, INCREMENT, "-1", u"tl_overplussec"},
    {"increment_above", 2, 1, INCREMENT, "3601", u"tl_overplussec"},
    {"increment_not_a_number", 2, 1, INCREMENT, "five", u"tl_overplussec"},
    {"leave_low_end", 3, 0, LEAVE, "1", nullptr},
    {"leave_high_end", 3, 0, LEAVE, "300", nullptr},
    {"leave_zero", 3, 0, LEAVE, "0", u"ob_oversize"},
    {"leave_above", 3, 0, LEAVE, "301", u"ob_oversize"},
    {"leave_empty", 3, 0, LEAVE, "", u"ob_oversize"},
    {"leave_not_a_number", 3, 0, LEAVE, "x", u"ob_oversize"},
    {"threads_one", 1, 0, THREADS, "1", nullptr},
    {"threads_sixty_four", 1, 0, THREADS, "64", nullptr},
    {"threads_zero", 1, 0, THREADS, "0", u"ob_oversize"},
    {"threads_above", 1, 0, THREADS, "65", u"ob_oversize"},
    {"threads_empty", 1, 0, THREADS, "", u"ob_oversize"},
    {"threads_not_a_number", 1, 0, THREADS, "many", u"ob_oversize"},
};

class EditValidationTest : public SettingsSheetTest, public ::testing::WithParamInterface<EditCase> {};

// The edit gets the text while another page is shown; OK either applies and closes, or shows
// the message, applies nothing and stays open on the same page.
TEST_P(EditValidationTest, OkAcceptsOrRefusesTheValue) {
  const EditCase& c = GetParam();
  Open();
  // 1075 selects the depth-and-seconds mode and 1003 the minutes mode, so the mode-dependent rows
  // check only the chosen pair.
  Find<QRadioButton>(TIMELIMIT, c.mode == 0 ? 1075 : 1003)->setChecked(true);
  Edit(c.page, c.edit)->setText(QString::fromLatin1(c.text));
  const CSetupManagerEx before;
  Ok();
  if (!c.message) {
    EXPECT_TRUE(seams_.boxes.empty()) << seams_.BoxTexts().join(",").toStdString();
    EXPECT_FALSE(sheet_->isVisible());
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    return;
  }
  // An assert, so boxes[0] is not read when no box appeared.
  ASSERT_EQ(seams_.boxes.size(), 1u);
  EXPECT_EQ(seams_.boxes[0].text, Text(u"DlgSetup", c.message));
  // The box carries the program title as its caption.
  EXPECT_EQ(seams_.boxes[0].caption, Text(u"Mainframe", u"app_title1"));
  EXPECT_TRUE(sheet_->isVisible());
  // The sheet stays on the interface page it opened on, not on the refusing edit's page.
  EXPECT_EQ(sheet_->ActivePage(), UI);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_EQ(setup_.timelimit.td.depth, before.timelimit.td.depth);
  EXPECT_EQ(setup_.timelimit.mode, before.timelimit.mode);
  EXPECT_EQ(setup_.openbook.leave, before.openbook.leave);
  EXPECT_EQ(setup_.engine.threads, before.engine.threads);
}

// The same from Apply on the edit's own page, where a refused edit holds the focus.
TEST_P(EditValidationTest, ApplyAcceptsOrRefusesTheSameAndFocusesARefusedEdit) {
  const EditCase& c = GetParam();
  Open();
  sheet_->SetActivePage(c.page);
  Find<QRadioButton>(TIMELIMIT, c.mode == 0 ? 1075 : 1003)->setChecked(true);
  Edit(c.page, c.edit)->setText(QString::fromLatin1(c.text));
  Apply();
  EXPECT_TRUE(sheet_->isVisible());
  if (!c.message) {
    EXPECT_TRUE(seams_.boxes.empty());
    EXPECT_FALSE(host_.calls.empty());
    return;
  }
  EXPECT_EQ(seams_.BoxTexts(), QStringList{Text(u"DlgSetup", c.message)});
  EXPECT_TRUE(host_.calls.empty());
  // On its own page the refused edit takes the focus.
  EXPECT_EQ(sheet_->focusWidget(), Edit(c.page, c.edit));
}

// The row's name becomes the test name, so each row is named in the output.
INSTANTIATE_TEST_SUITE_P(Pages, EditValidationTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsSheetTest, BookOnWithoutABookFileIsRefused) {
  // With the openbook folder gone and the book on as stored, OK is refused with ob_nofile and
  // nothing reaches the host.
  std::filesystem::remove_all(dir_.Path() / "openbook");
  Open();
  Ok();
  EXPECT_EQ(seams_.BoxTexts(), QStringList{Text(u"DlgSetup", u"ob_nofile")});
  EXPECT_TRUE(sheet_->isVisible());
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(SettingsSheetTest, LeaveCountIsCheckedEvenWithTheBookOff) {
  Open();
  // The click turns the book off, yet leave 0 is still refused, and the refusal keeps use stored
  // as true.
  Click(BOOK, 1076);
  Edit(BOOK, 1078)->setText("0");
  Ok();
  EXPECT_EQ(seams_.BoxTexts(), QStringList{Text(u"DlgSetup", u"ob_oversize")});
  EXPECT_TRUE(setup_.openbook.use);
}

TEST_F(SettingsSheetTest, ThreadTextIsNotCheckedUntilItIsToBeStored) {
  setup_.engine.threads = 99;  // out of range, as loaded, and left alone
  Open();
  // Untouched, the thread edit is neither checked nor stored, so OK passes and 99 stays.
  Ok();
  EXPECT_TRUE(seams_.boxes.empty());
  EXPECT_EQ(setup_.engine.threads, 99);
}

}  // namespace
