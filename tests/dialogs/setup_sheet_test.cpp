/*
 * Drives the whole settings sheet through SettingsSheetTest: its opening texts, which host calls
 * each Apply or OK makes and in what order, the engine and book switches and what a refusal
 * leaves, the strength slider, the restore-defaults buttons, the hash-size list built from
 * physical memory, and how the selected page and the header read under each theme. Tests change
 * setup_, the files in dir_ and the fakes host_ and seams_ before Open(). After Apply or OK they
 * compare host_.calls and setup_ with what is expected. SheetHeaderTest grabs the header widget as
 * an image and measures its colours pixel by pixel.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <cstdlib>

#include "colour_contrast.h"
#include "control_helpers.h"
#include "hostile_texts.h"
#include "painted_contrast.h"
#include "settings_fixture.h"
#include "setup_engine_page.h"

namespace {

using Calls = std::vector<std::string>;

TEST_F(SettingsSheetTest, OpensOnTheInterfacePageWithItsTexts) {
  Open();
  EXPECT_EQ(sheet_->ActivePage(), UI);
  EXPECT_EQ(sheet_->PageCount(), 5);
  EXPECT_EQ(sheet_->windowTitle(), Text(u"DlgSetup", u"title"));
  EXPECT_EQ(sheet_->OkButton()->text(), Text(u"DlgSetup", u"sheet_ok"));
  EXPECT_EQ(sheet_->CancelButton()->text(), Text(u"DlgSetup", u"sheet_cancel"));
  EXPECT_EQ(sheet_->ApplyButton()->text(), Text(u"DlgSetup", u"sheet_apply"));
  EXPECT_EQ(Find<QAbstractButton>(ENGINE, 1068)->text(), Text(u"DlgSetup", u"ai_restore"));
}

// File names are outside texts: the longest a file may have keeps the sheet on the screen.
TEST_F(SettingsSheetTest, LongFileNamesKeepTheSheetOnTheScreen) {
  // 240 W letters after markup characters make a name far wider than any page's controls.
  const std::string name = "<b>&" + std::string(240, 'W');
  AddEngine(name);
  dir_.Write(std::filesystem::path("openbook") / (name + ".obk"), "");
  // The same name goes into the engine list, the book folder and each picture folder, so every
  // page has a list that carries it.
  for (const char* folder : {"img/piece", "img/board", "img/view"})
    dir_.Write(std::filesystem::path(folder) / (name + ".bmp"), "");
  CSetupPropSheet& sheet = Open();
  // The sheet is checked with each page active in turn.
  for (int page = 0; page < sheet.PageCount(); ++page) {
    sheet.SetActivePage(page);
    ExpectWithinScreen(sheet);
  }
  // The engine list still holds the full name, so the sheet does not stay small by leaving the
  // name out.
  EXPECT_GE(Combo(ENGINE, 1064)->findText(QString::fromStdString(name)), 0);
}

TEST_F(SettingsSheetTest, EveryHookRunsOnceInOrder) {
  Open();
  // One change on each page, then a single Apply. No message box opens and the sheet stays open.
  // Each hook is called once, in page order: interface, engine, time limit, book. The other page
  // makes no call but stores autosave.
  Click(UI, 1059);
  Select(ENGINE, 1064, "other");
  Edit(ENGINE, 1066)->setText("4");
  Edit(TIMELIMIT, 1070)->setText("30");
  Select(BOOK, 1077, "second.obk");
  Click(VAR, 1085);
  Apply();
  EXPECT_TRUE(seams_.boxes.empty());
  EXPECT_EQ(host_.calls, (Calls{"ApplyWindowSizeSetting", "RelayoutView", "SwitchEngine other",
                                "SelectConfiguredEngine vqchess", "SetEngineOptions 4", "ShowTimeControlPane",
                                "OpenBookIfEnabled", "ChangeBook second.obk", "ShowBookPane"}));
  EXPECT_TRUE(sheet_->isVisible());
  EXPECT_TRUE(setup_.ui.alwaystop);
  EXPECT_EQ(setup_.engine.threads, 4);
  EXPECT_EQ(setup_.timelimit.td.depth, 30);
  EXPECT_EQ(setup_.openbook.name, "second.obk");
  EXPECT_TRUE(setup_.var.autosave);
}

TEST_F(SettingsSheetTest, ApplyWithNothingTouchedStoresTimeLimitAndBookAndRedrawsThePanes) {
  Open();
  // Changed behind the sheet's back: what the sheet stores shows up.
  setup_.timelimit.td.depth = 40;
  setup_.timelimit.ps.minu = 50;
  setup_.openbook.leave = 9;
  setup_.var.soundmv = false;
  setup_.ui.showdot = false;
  setup_.engine.threads = 8;
  Apply();
  EXPECT_EQ(host_.calls, (Calls{"ShowTimeControlPane", "OpenBookIfEnabled", "ShowBookPane"}));
  EXPECT_EQ(setup_.timelimit.td.depth, 22);
  EXPECT_EQ(setup_.timelimit.ps.minu, 50);  // the pair of the other mode stays
  EXPECT_EQ(setup_.openbook.leave, 5);
  EXPECT_FALSE(setup_.var.soundmv);
  EXPECT_FALSE(setup_.ui.showdot);
  EXPECT_EQ(setup_.engine.threads, 8);
}

TEST_F(SettingsSheetTest, OkAppliesOnceAndCloses) {
  Open();
  // OK runs the same apply as the Apply button, once, then accepts. The click on 1163 brings the
  // window-size and layout calls and stores showdot as false.
  Click(UI, 1163);
  Ok();
  EXPECT_EQ(host_.calls, (Calls{"ApplyWindowSizeSetting", "RelayoutView", "ShowTimeControlPane", "OpenBookIfEnabled",
                                "ShowBookPane"}));
  EXPECT_FALSE(sheet_->isVisible());
  EXPECT_EQ(sheet_->result(), QDialog::Accepted);
  EXPECT_FALSE(setup_.ui.showdot);
}

TEST_F(SettingsSheetTest, CancelAppliesNothingMore) {
  Open();
  // The Apply after the first click stores judgedraw. The click on 1080 that follows never reaches
  // setup_, because Cancel applies nothing.
  Click(VAR, 1079);
  Apply();
  Click(VAR, 1080);
  QTest::mouseClick(sheet_->CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(sheet_->isVisible());
  EXPECT_FALSE(setup_.var.judgedraw);  // stored by the Apply
  EXPECT_FALSE(setup_.var.uccilog);
}

TEST_F(SettingsSheetTest, SecondApplyRepeatsTheRefreshesWhoseFlagsStaySet) {
  Open();
  // Flags raised by the first changes stay set after Apply, so a second Apply with nothing new
  // repeats the window-size, layout and engine-option calls.
  Click(UI, 1081);
  Edit(ENGINE, 1066)->setText("4");
  Apply();
  host_.calls.clear();
  Apply();
  EXPECT_EQ(host_.calls, (Calls{"ApplyWindowSizeSetting", "RelayoutView", "SetEngineOptions 4", "ShowTimeControlPane",
                                "OpenBookIfEnabled", "ShowBookPane"}));
}

// The engine switch.

// The switch itself is the program's (its refusals say why in their own box): the sheet hands
// it the chosen engine, then has the options stored and sent to the engine that runs (one that
// starts gets them once it has answered), and keeps showing the engine that starts, or else
// the one that runs. OK closes the sheet either way.
TEST_F(SettingsSheetTest, TheChosenEngineGoesToTheSwitchAndARefusalShowsTheRunningOne) {
  // How the fake host answers SwitchEngine, whether the thread count was edited, and the calls
  // expected before the three pane refreshes added below.
  struct Case {
    const char* name;
    EngineSwitch switched;
    bool threadsEdited;
    Calls calls;
  };
  const Case cases[] = {
      {"starting", EngineSwitch::Starting, false, {"SwitchEngine other", "SelectConfiguredEngine vqchess"}},
      {"starting with new options",
       EngineSwitch::Starting,
       true,
       {"SwitchEngine other", "SelectConfiguredEngine vqchess", "SetEngineOptions 4"}},
      {"refused", EngineSwitch::Refused, false, {"SwitchEngine other", "SelectConfiguredEngine vqchess"}},
      {"refused with new options",
       EngineSwitch::Refused,
       true,
       {"SwitchEngine other", "SelectConfiguredEngine vqchess", "SetEngineOptions 4"}},
      {"nothing to switch, with new options",
       EngineSwitch::Unchanged,
       true,
       {"SwitchEngine other", "SelectConfiguredEngine vqchess", "SetEngineOptions 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same stored settings and an empty call log.
    setup_.Reset();
    host_.calls.clear();
    host_.switched = c.switched;
    Open();
    Select(ENGINE, 1064, "other");
    if (c.threadsEdited) Edit(ENGINE, 1066)->setText("4");
    Ok();
    EXPECT_TRUE(seams_.boxes.empty());
    EXPECT_FALSE(sheet_->isVisible());
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    // The stored engine name stays vqchess in all five cases.
    EXPECT_EQ(setup_.engine.name, "vqchess");
    // Only a starting engine keeps other showing. A refused switch or an unchanged engine shows
    // vqchess again.
    EXPECT_EQ(Combo(ENGINE, 1064)->currentText(), c.switched == EngineSwitch::Starting ? "other" : "vqchess");
    Calls expected = c.calls;
    for (const char* call : {"ShowTimeControlPane", "OpenBookIfEnabled", "ShowBookPane"}) expected.push_back(call);
    EXPECT_EQ(host_.calls, expected);
  }
}

TEST_F(SettingsSheetTest, ARefusedSwitchIsNotTriedAgainByTheNextApply) {
  // The refusal puts vqchess back in the list, so the next Apply sees no engine change and only
  // the pane refreshes follow.
  host_.switched = EngineSwitch::Refused;
  Open();
  Select(ENGINE, 1064, "other");
  Apply();
  host_.calls.clear();
  Apply();
  EXPECT_EQ(host_.calls, (Calls{"ShowTimeControlPane", "OpenBookIfEnabled", "ShowBookPane"}));
}

TEST_F(SettingsSheetTest, EngineNameInOtherLetterCaseIsNoSwitch) {
  // Names that differ only in letter case count as the same engine, so there is no SwitchEngine
  // call and the stored name keeps its case.
  AddEngine("VQChess");
  Open();
  Select(ENGINE, 1064, "VQChess");
  Apply();
  EXPECT_EQ(setup_.engine.name, "vqchess");
  EXPECT_EQ(host_.calls, (Calls{"ShowTimeControlPane", "OpenBookIfEnabled", "ShowBookPane"}));
}

// The book switch.

TEST_F(SettingsSheetTest, FailedBookSwitchIsReportedAndTheOldBookStays) {
  // With the fake's book change failing, ChangeBook is still called. The sheet shows open_fail,
  // and vqchess.obk stays both stored and selected.
  host_.bookResult = -230;
  Open();
  Select(BOOK, 1077, "second.obk");
  Apply();
  EXPECT_EQ(seams_.BoxTexts(), QStringList{Text(u"App", u"open_fail")});
  EXPECT_EQ(setup_.openbook.name, "vqchess.obk");
  EXPECT_EQ(Combo(BOOK, 1077)->currentText(), "vqchess.obk");
  EXPECT_EQ(host_.calls, (Calls{"ShowTimeControlPane", "OpenBookIfEnabled", "ChangeBook second.obk", "ShowBookPane"}));
}

TEST_F(SettingsSheetTest, BookInOtherLetterCaseIsNotReopened) {
  // As with engines, a name differing only in case is not reopened and the stored spelling stays.
  dir_.Write("openbook/VQCHESS.OBK", "");
  Open();
  Select(BOOK, 1077, "VQCHESS.OBK");
  Apply();
  EXPECT_EQ(setup_.openbook.name, "vqchess.obk");
  EXPECT_EQ(host_.calls, (Calls{"ShowTimeControlPane", "OpenBookIfEnabled", "ShowBookPane"}));
}

TEST_F(SettingsSheetTest, BookOffStoresOnlyTheSwitch) {
  Open();
  // Turning the book off disables its controls, and only use is stored. A book chosen and a leave
  // count typed meanwhile are not stored. Once the book is on again, the next Apply stores leave
  // 20.
  Click(BOOK, 1076);
  EXPECT_FALSE(Combo(BOOK, 1077)->isEnabled());
  Select(BOOK, 1077, "second.obk");
  Edit(BOOK, 1078)->setText("20");
  Apply();
  EXPECT_FALSE(setup_.openbook.use);
  EXPECT_EQ(setup_.openbook.name, "vqchess.obk");
  EXPECT_EQ(setup_.openbook.leave, 5);
  Click(BOOK, 1076);
  EXPECT_TRUE(Edit(BOOK, 1078)->isEnabled());
  Apply();
  EXPECT_EQ(setup_.openbook.leave, 20);
}

// The strength slider.

TEST_F(SettingsSheetTest, StrengthPresetIsWrittenOncePerMoveOfTheSlider) {
  Open();
  QSlider* slider = Find<QSlider>(ENGINE, 1171);
  slider->setValue(4);
  // setValue emits no actionTriggered. triggerAction sends the move as a user action, and that
  // action writes the preset: per game, 18 minutes plus 5 seconds.
  slider->triggerAction(QAbstractSlider::SliderMove);
  Apply();
  EXPECT_EQ(setup_.timelimit.mode, TIME_PER_GAME);
  EXPECT_EQ(setup_.timelimit.ps.minu, 18);
  EXPECT_EQ(setup_.timelimit.ps.plusec, 5);
  EXPECT_TRUE(Find<QRadioButton>(TIMELIMIT, 1003)->isChecked());
  EXPECT_EQ(Edit(TIMELIMIT, 1072)->text(), "18");
  EXPECT_EQ(Edit(TIMELIMIT, 1073)->text(), "5");

  // The preset is not written again on the next Apply, so a hand edit to 25 minutes is kept.
  Edit(TIMELIMIT, 1072)->setText("25");
  Apply();
  EXPECT_EQ(setup_.timelimit.ps.minu, 25);

  // One step from 4 to 5 writes that position's preset, 30 minutes plus 10 seconds.
  slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  Apply();
  EXPECT_EQ(setup_.timelimit.ps.minu, 30);
  EXPECT_EQ(setup_.timelimit.ps.plusec, 10);
}

// Restoring defaults.

TEST_F(SettingsSheetTest, EngineDefaultsGoIntoTheControlsOnly) {
  // Restore on the engine page puts vqchess, 2 threads and hash 256 into the controls. setup_ and
  // the strength slider are left alone until Apply, which switches to vqchess once and stores both
  // numbers.
  setup_.engine = {.threads = 8, .hashsize = 1024, .name = "other"};
  Open();
  Find<QSlider>(ENGINE, 1171)->setValue(3);
  Click(ENGINE, 1068);
  EXPECT_EQ(Combo(ENGINE, 1064)->currentText(), "vqchess");
  EXPECT_EQ(Edit(ENGINE, 1066)->text(), "2");
  EXPECT_EQ(Combo(ENGINE, 1161)->currentText(), "256");
  EXPECT_EQ(Find<QSlider>(ENGINE, 1171)->value(), 3);
  EXPECT_EQ(setup_.engine.name, "other");
  EXPECT_EQ(setup_.engine.threads, 8);
  EXPECT_EQ(setup_.engine.hashsize, 1024);
  Apply();
  EXPECT_EQ(std::ranges::count(host_.calls, "SwitchEngine vqchess"), 1);
  EXPECT_EQ(setup_.engine.threads, 2);
  EXPECT_EQ(setup_.engine.hashsize, 256);
}

TEST_F(SettingsSheetTest, EngineDefaultsStoreTheHashSizeEvenWithTheThreadCountAtItsDefault) {
  // 2 threads already matches the stored count, yet the restored hash 256 is stored and
  // SetEngineOptions 2 is the first call.
  setup_.engine.hashsize = 1024;
  Open();
  Click(ENGINE, 1068);
  Apply();
  EXPECT_EQ(setup_.engine.hashsize, 256);
  EXPECT_EQ(host_.calls[0], "SetEngineOptions 2");
}

TEST_F(SettingsSheetTest, TimeLimitDefaultsGoIntoTheControlsOnly) {
  // Restore on the time-limit page checks 1075 and resets depth and seconds to 22 and 15. The
  // minutes pair keeps 9 and 2, and setup_ is untouched.
  setup_.timelimit.mode = TIME_PER_GAME;
  setup_.timelimit.td = {.sec = 40, .depth = 30};
  setup_.timelimit.ps = {.minu = 9, .plusec = 2};
  Open();
  Click(TIMELIMIT, 1068);
  EXPECT_TRUE(Find<QRadioButton>(TIMELIMIT, 1075)->isChecked());
  EXPECT_EQ(Edit(TIMELIMIT, 1070)->text(), "22");
  EXPECT_EQ(Edit(TIMELIMIT, 1071)->text(), "15");
  EXPECT_EQ(Edit(TIMELIMIT, 1072)->text(), "9");
  EXPECT_EQ(Edit(TIMELIMIT, 1073)->text(), "2");
  EXPECT_EQ(setup_.timelimit.mode, TIME_PER_GAME);
  EXPECT_EQ(setup_.timelimit.td.depth, 30);
}

// The hash-size list.

struct HashCase {
  // Physical memory in megabytes, and the sizes the list should offer for it.
  std::uint64_t memoryMb;
  QStringList sizes;
};

class HashSizeTest : public SettingsSheetTest, public ::testing::WithParamInterface<HashCase> {};

TEST_P(HashSizeTest, ListFollowsThePhysicalMemory) {
  // Shifting by 20 turns megabytes into bytes, for example 1024 into 1073741824.
  seams_.memoryBytes = GetParam().memoryMb << 20;
  Open();
  QComboBox* list = Combo(ENGINE, 1161);
  QStringList sizes;
  for (int i = 0; i < list->count(); ++i) sizes << list->itemText(i);
  EXPECT_EQ(sizes, GetParam().sizes);
}

// The cases fix the thresholds. Even with no memory reported, 128 and 256 are offered. 1000 MB
// still gives only those, 1024 adds 512, 4096 reaches 2048, one more megabyte reaches 4096, and
// 1<<20 MB ends at 131072.
INSTANTIATE_TEST_SUITE_P(Memory, HashSizeTest,
                         ::testing::Values(HashCase{0, {"128", "256"}}, HashCase{1000, {"128", "256"}},
                                           HashCase{1024, {"128", "256", "512"}},
                                           HashCase{4096, {"128", "256", "512", "1024", "2048"}},
                                           HashCase{4097, {"128", "256", "512", "1024", "2048", "4096"}},
                                           HashCase{1ull << 20,
                                                    {"128", "256", "512", "1024", "2048", "4096", "8192", "16384",
                                                     "32768", "65536", "131072"}}));

TEST_F(SettingsSheetTest, StoredHashSizeMissingFromTheListSelectsTheFirst) {
  // 777 is not a listed size, so the list selects its first entry, 128.
  setup_.engine.hashsize = 777;
  Open();
  EXPECT_EQ(Combo(ENGINE, 1161)->currentText(), "128");
}

// The chosen page's name in the list of pages, beside its icon.
TEST_F(SettingsSheetTest, TheChosenPageCanBeReadOnEveryTheme) {
  // Under each theme the selected row of the page list (item VAR) must reach a contrast ratio of
  // 4.5. When the item has an icon, the measured area starts past the icon width plus 8.
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(VisualThemeNames()[theme].toStdString());
    SetVisualTheme(theme);
    // Handles events posted by the theme change before the sheet is opened and measured.
    QCoreApplication::processEvents();
    auto* pages = Open().findChild<QListWidget*>(QStringLiteral("sheet_pages"));
    ASSERT_NE(pages, nullptr);
    const int icon = pages->item(VAR)->icon().isNull() ? 0 : pages->iconSize().width() + 8;
    EXPECT_GE(SelectedCellContrast(*pages, pages->model()->index(VAR, 0), icon), 4.5);
  }
  // Puts theme 0 back so later tests do not run under the last theme tried.
  SetVisualTheme(0);
}

// Each of red, green and blue may differ by at most tolerance; alpha is not compared.
bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

class SheetHeaderTest : public SettingsSheetTest {
 protected:
  ~SheetHeaderTest() override { SetVisualTheme(0); }

  // The page header as the sheet draws it under a theme.
  QImage Header(int theme) {
    // Each call opens the sheet again under the given theme before grabbing the header.
    SetVisualTheme(theme);
    Open();
    return sheet_->findChild<QWidget*>(QStringLiteral("sheet_header"))->grab().toImage();
  }
  // A row of the header's band above the icon and the text, and where the text starts.
  static constexpr int kBandRow = 12;
  // The text starts 15 pixels right of the icon's width.
  static constexpr int kTextLeft = CVqPropertySheet::ICON_SIZE + 15;

  // Pixels of the text's part of the header in (about) the colour.
  static int TextPixels(const QImage& image, QColor colour) {
    // Counts, within the text part, the pixels whose channels are each within 8 of the colour.
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = kTextLeft; x < image.width(); ++x) pixels += Near(image.pixelColor(x, y), colour, 8);
    return pixels;
  }
};

// Under the dark themes the header text stands out from every part of its background.
TEST_F(SheetHeaderTest, DarkThemesKeepTheHeaderTextLegible) {
  for (int theme : {1, 4, 6, 11}) {
    SCOPED_TRACE(VisualThemeNames()[theme].toStdString());
    const QImage image = Header(theme);
    const QColor text = sheet_->palette().color(QPalette::WindowText);
    // More than 20 matching pixels shows the text really is drawn in the palette's WindowText
    // colour.
    EXPECT_GT(TextPixels(image, text), 20);
    double worst = 100;
    // Scans the band row from the text's start to 8 pixels short of the right edge, keeping the
    // lowest contrast against the text colour.
    for (int x = kTextLeft; x < image.width() - 8; ++x)
      worst = std::min(worst, Contrast(image.pixelColor(x, kBandRow), text));
    EXPECT_GE(worst, 4.5);
  }
}

// The light look stays: a band from the highlight, lightened, to white, with dark text.
TEST_F(SheetHeaderTest, TheLightLookStays) {
  const QImage image = Header(0);
  const QPalette& palette = sheet_->palette();
  // Six pixels in from each side on the band row: the left end matches Highlight lightened to 160
  // percent and the right end white.
  EXPECT_TRUE(Near(image.pixelColor(6, kBandRow), palette.color(QPalette::Highlight).lighter(160), 6));
  EXPECT_TRUE(Near(image.pixelColor(image.width() - 6, kBandRow), Qt::white, 6));
  EXPECT_GT(TextPixels(image, palette.color(QPalette::WindowText)), 20);
}

}  // namespace
