/*
 * Checks the interface, engine, time-limit and other pages of the settings sheet through
 * SettingsSheetTest. Each test sets up setup_ or the folder dir_ before Open(), drives controls by
 * page and id, then presses Apply or OK and compares setup_ and the calls recorded in host_.calls.
 * InterfacePageTest writes known picture files so the picture lists have fixed contents, and
 * resets the visual theme after each test. FontButtonTest uses RecordingSeams, so the font and
 * colour dialogs report what they started from and answer with choices the test presets.
 */
#include <QApplication>
#include <QCheckBox>
#include <QProxyStyle>
#include <QSlider>
#include <cstring>

#include "control_helpers.h"
#include "settings_fixture.h"
#include "setup_ui_page.h"

namespace {

using Calls = std::vector<std::string>;

// Interface page.

class InterfacePageTest : public SettingsSheetTest {
 protected:
  // Empty files are enough because only the names are listed. The board folder mixes three
  // extensions so the order test can show how entries sort.
  InterfacePageTest() {
    for (const char* file : {"img/piece/default.bmp", "img/piece/wood.bmp", "img/board/b.png", "img/board/a.jpg",
                             "img/board/default.png", "img/board/z.bmp", "img/view/default.png"})
      dir_.Write(file, "");
  }
  // Puts theme 0 back so a theme chosen in a test, such as Carbon, does not carry into the next
  // test.
  ~InterfacePageTest() override { SetVisualTheme(0); }

  // Reads every item text of the interface page's combo box with this id, in list order, so a
  // whole list can be compared at once.
  QStringList Entries(int id) const {
    QComboBox* list = Combo(UI, id);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
  }
};

TEST_F(InterfacePageTest, ChoicesAreListedInTheirOrder) {
  Open();
  // The theme list must match VisualThemeNames() entry for entry, so a combo index and a theme
  // index agree.
  EXPECT_EQ(Entries(1057), VisualThemeNames());
  EXPECT_EQ(Entries(1064), (QStringList{"800*600", "1024*768", "1280*1024", "1680*1050", "1920*1080",
                                        Text(u"DlgSetup", u"ui_maximum")}));
  // Only the fourth entry is checked: index 3 holds the ui_hugeboard text.
  EXPECT_EQ(Entries(1058)[3], Text(u"DlgSetup", u"ui_hugeboard"));
  EXPECT_EQ(Entries(1060), (QStringList{"default.bmp", "wood.bmp"}));
  // The expected order groups the board pictures by extension, bmp, jpg, then png, and sorts by
  // name within png.
  EXPECT_EQ(Entries(1061), (QStringList{"z.bmp", "a.jpg", "b.png", "default.png"}));
  // The stored name is found, so default.png is selected rather than the first entry.
  EXPECT_EQ(Combo(UI, 1061)->currentText(), "default.png");
}

// boardsize is set to 0 after Open(), so it would change if an untouched page wrote its value. The
// three pane refreshes still follow the OK.
TEST_F(InterfacePageTest, OkWithoutTouchingThePageStoresAndRelaysNothing) {
  Open();
  setup_.ui.boardsize = 0;
  Ok();
  EXPECT_EQ(setup_.ui.boardsize, 0);
  EXPECT_EQ(host_.calls, (Calls{"ShowTimeControlPane", "OpenBookIfEnabled", "ShowBookPane"}));
}

TEST_F(InterfacePageTest, ThemeChangeAppliesTheThemeAndRelaysTheView) {
  Open();
  Select(UI, 1057, "Carbon");
  Apply();
  // Carbon's place in the theme list, 11, is what vm stores.
  EXPECT_EQ(setup_.vm, 11);
  // The style draws through the themes' own, over Fusion.
  const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
  // If the application style is a proxy, its base style is compared instead.
  EXPECT_EQ((proxy ? proxy->baseStyle() : QApplication::style())->name().toLower(), "fusion");
  // Only the first two calls are compared; the pane refreshes after them are checked elsewhere.
  EXPECT_EQ(Calls(host_.calls.begin(), host_.calls.begin() + 2), (Calls{"ApplyWindowSizeSetting", "RelayoutView"}));
}

TEST_F(InterfacePageTest, UnreadableThemeStaysWhileTheSwitchesAreStored) {
  // A vm of -1 matches no theme, so the list opens with nothing selected and Apply leaves vm at
  // -1. The click on 1114 and the small-board choice are still stored: showml as false and
  // boardsize as 0.
  setup_.vm = -1;
  Open();
  EXPECT_EQ(Combo(UI, 1057)->currentIndex(), -1);
  Click(UI, 1114);
  Select(UI, 1058, Text(u"DlgSetup", u"ui_smallboard"));
  Apply();
  EXPECT_EQ(setup_.vm, -1);
  EXPECT_FALSE(setup_.ui.showml);
  EXPECT_EQ(setup_.ui.boardsize, 0);
}

TEST_F(InterfacePageTest, PictureMissingFromItsFolderGivesWayToTheFirstFile) {
  // gone.png is not in img/board, so the list selects its first entry, z.bmp. After the click on
  // 1162, Apply stores that entry in place of the lost name.
  setup_.ui.boardbk = "gone.png";
  Open();
  EXPECT_EQ(Combo(UI, 1061)->currentText(), "z.bmp");
  Click(UI, 1162);
  Apply();
  EXPECT_EQ(setup_.ui.boardbk, "z.bmp");
}

TEST_F(InterfacePageTest, EmptyPictureFolderKeepsTheStoredName) {
  // With img/view removed the view list is empty, so Apply keeps viewbk at default.png instead of
  // storing nothing.
  std::filesystem::remove_all(dir_.Path() / "img/view");
  Open();
  Click(UI, 1162);
  Apply();
  EXPECT_EQ(setup_.ui.viewbk, "default.png");
}

// The font button, with the seams telling what each dialog was started from.
class RecordingSeams : public FakeUiSeams {
 public:
  // Records the font the dialog started from, then lets FakeUiSeams answer as usual.
  std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override {
    fontStart = initial;
    return FakeUiSeams::ChooseFont(parent, initial);
  }
  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override {
    colourStart = initial;
    return FakeUiSeams::ChooseColor(parent, initial);
  }
  // Empty until the matching dialog runs. The cancel test resets colourStart each round to tell
  // whether the colour dialog opened.
  std::optional<QFont> fontStart;
  std::optional<QColor> colourStart;
};

class FontButtonTest : public InterfacePageTest {
 protected:
  // lfHeight -20 is expected back as a 20-pixel font and lfWeight 700 as QFont::Bold. The colour
  // is stored with red in the low byte: 0x0000ff reads as QColor(255, 0, 0), and the chosen
  // QColor(0, 0, 255) comes back as 0xff0000. The chosen 15-pixel italic font comes back as
  // lfHeight -15 and lfItalic 1.
  FontButtonTest() {
    const std::u16string face = u"Stored Face";
    std::copy(face.begin(), face.end(), setup_.ui.logfont.lfFaceName.begin());
    setup_.ui.logfont.lfHeight = -20;
    setup_.ui.logfont.lfWeight = 700;
    setup_.ui.colorfont = 0x0000ff;  // red
    QFont chosen("Chosen Face");
    chosen.setPixelSize(15);
    chosen.setItalic(true);
    recording_.chosenFont = chosen;
    recording_.chosenColour = QColor(0, 0, 255);
  }

  // Builds the string from the array's data up to the first zero character.
  std::u16string StoredFace() const { return setup_.ui.logfont.lfFaceName.data(); }
  CSetupUIPage& Page() const { return sheet_->UIPage(); }

  RecordingSeams recording_;  // replaces the fixture's seams while it lives
};

TEST_F(FontButtonTest, DialogsStartFromTheStoredFontAndColour) {
  Open();
  // One click on 1117 runs the font dialog and, unless it is cancelled, the colour dialog after
  // it.
  Click(UI, 1117);
  ASSERT_TRUE(recording_.fontStart && recording_.colourStart);
  EXPECT_EQ(recording_.fontStart->family(), "Stored Face");
  EXPECT_EQ(recording_.fontStart->pixelSize(), 20);
  EXPECT_EQ(recording_.fontStart->weight(), QFont::Bold);
  EXPECT_EQ(*recording_.colourStart, QColor(255, 0, 0));
}

TEST_F(FontButtonTest, ConfirmedChoiceIsStoredAtOnceAndKeptWhenTheSheetIsCancelled) {
  // Saved first so the test can show that the charset is left as stored when a new face is chosen.
  const std::uint8_t charset = setup_.ui.logfont.lfCharSet;
  Open();
  Click(UI, 1117);
  EXPECT_TRUE(Page().Changed());
  // The confirmed choice is written to setup_ at once, so cancelling the sheet leaves it. The face
  // had no weight set, so lfWeight becomes 400, and no host call is made.
  QTest::mouseClick(sheet_->CancelButton(), Qt::LeftButton);
  EXPECT_EQ(StoredFace(), u"Chosen Face");
  EXPECT_EQ(setup_.ui.logfont.lfHeight, -15);
  EXPECT_EQ(setup_.ui.logfont.lfItalic, 1);
  EXPECT_EQ(setup_.ui.logfont.lfWeight, 400);
  EXPECT_EQ(setup_.ui.logfont.lfCharSet, charset);
  EXPECT_EQ(setup_.ui.colorfont, 0xff0000u);
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(FontButtonTest, CancelInEitherDialogChangesNothing) {
  const LOGFONTW font = setup_.ui.logfont;
  const std::optional<QFont> chosenFont = recording_.chosenFont;
  const std::optional<QColor> chosenColour = recording_.chosenColour;
  // First round cancels the font dialog, so the colour dialog never opens. Second round picks a
  // font but cancels the colour. In both rounds the page stays unchanged and neither font nor
  // colour is stored.
  for (bool cancelFont : {true, false}) {
    recording_.chosenFont = cancelFont ? std::nullopt : chosenFont;
    recording_.chosenColour = cancelFont ? chosenColour : std::nullopt;
    // Cleared each round so has_value() tells whether this round opened the colour dialog.
    recording_.colourStart.reset();
    Open();
    Click(UI, 1117);
    EXPECT_EQ(recording_.colourStart.has_value(), !cancelFont);
    EXPECT_FALSE(Page().Changed());
    EXPECT_EQ(setup_.ui.logfont, font);
    EXPECT_EQ(setup_.ui.colorfont, 0x0000ffu);
  }
}

// Engine page.

struct SliderCase {
  // A stored time-limit mode and minutes, and the slider position they should open at.
  TimeLimitMode mode;
  int minutes;
  int position;
};

class SliderStartTest : public SettingsSheetTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderStartTest, SliderOpensAtThePresetOfTheStoredMinutes) {
  setup_.timelimit.mode = GetParam().mode;
  setup_.timelimit.ps.minu = GetParam().minutes;
  Open();
  EXPECT_EQ(Find<QSlider>(ENGINE, 1171)->value(), GetParam().position);
}

// Per-game, 9 minutes opens at 3, 10 at 1 and 30 at 5. Per-move opens at 1 with 9 minutes.
INSTANTIATE_TEST_SUITE_P(Presets, SliderStartTest,
                         ::testing::Values(SliderCase{TIME_PER_GAME, 9, 3}, SliderCase{TIME_PER_GAME, 10, 1},
                                           SliderCase{TIME_PER_GAME, 30, 5}, SliderCase{TIME_PER_MOVE, 9, 1}));

TEST_F(SettingsSheetTest, EngineListHoldsTheProgramsOfTheEngineFolder) {
  // The readme file in the engine folder is left out: the list holds exactly other and vqchess,
  // with the stored name selected.
  dir_.Write("engine/readme.txt", "");
  setup_.engine.name = "other";
  Open();
  QComboBox* list = Combo(ENGINE, 1064);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), "other");
  EXPECT_EQ(list->itemText(1), "vqchess");
  EXPECT_EQ(list->currentText(), "other");
}

// Time-limit page.

TEST_F(SettingsSheetTest, TimeLimitPageStoresThePairOfTheChosenMode) {
  Open();
  // 1003 selects the minutes-and-increment mode. 0 minutes is refused with tl_overmin and the
  // sheet stays open. After 45, OK closes and stores that pair. The 77 typed in the depth edit
  // belongs to the other mode, so td.depth keeps 22.
  Click(TIMELIMIT, 1003);
  Edit(TIMELIMIT, 1072)->setText("0");
  Ok();
  EXPECT_EQ(seams_.BoxTexts(), QStringList{Text(u"DlgSetup", u"tl_overmin")});
  Edit(TIMELIMIT, 1072)->setText("45");
  Edit(TIMELIMIT, 1070)->setText("77");
  Ok();
  EXPECT_FALSE(sheet_->isVisible());
  EXPECT_EQ(setup_.timelimit.mode, TIME_PER_GAME);
  EXPECT_EQ(setup_.timelimit.ps.minu, 45);
  EXPECT_EQ(setup_.timelimit.td.depth, 22);
}

// Other page.

TEST_F(SettingsSheetTest, OtherPageStoresItsSwitchesOnlyAfterAClick) {
  Open();
  // Changing setup_ behind the sheet and applying shows nothing is stored before a click. After
  // the click on 1082, Apply stores the page's switches: gbmove true and soundcap false.
  setup_.var.gbmove = false;
  Apply();
  EXPECT_FALSE(setup_.var.gbmove);
  Click(VAR, 1082);
  Apply();
  EXPECT_TRUE(setup_.var.gbmove);
  EXPECT_FALSE(setup_.var.soundcap);
  EXPECT_EQ(Find<QCheckBox>(VAR, 1084)->text(), Text(u"DlgSetup", u"var_gbmove"));
}

}  // namespace
