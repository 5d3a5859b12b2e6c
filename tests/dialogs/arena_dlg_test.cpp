/*
 * Tests the arena dialog against the shared setup_.arena settings. Opening the dialog reads the
 * grade, record, nickname and gender, and enables the level radio buttons up to the stored grade.
 * Clicking a level shows that level's record and picture. Accepting writes the nickname, gender
 * and chosen level back; rejecting writes nothing. Further checks cover GBK nicknames, texts from
 * HostileTexts, and pictures written to the test directory.
 */
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "dialog_fixture.h"
#include "dlg_arena.h"
#include "hostile_texts.h"

namespace {

class ArenaDlgTest : public DialogTest {
 protected:
  // Every level gets a distinct record of level*3 wins, level*3+1 losses and level*3+2 draws, so
  // the labels reveal which level is shown. Level 4, for example, reads 12, 13 and 14.
  ArenaDlgTest() {
    for (int level = 0; level < ARENA_LEVELS; ++level)
      setup_.arena.record[level] = {level * 3, level * 3 + 1, level * 3 + 2};
  }

  static QRadioButton* Level(const CDlgArena& dialog, int level) {
    // The radio buttons' ids run consecutively from FIRST_LEVEL_ID.
    return Find<QRadioButton>(dialog, CDlgArena::FIRST_LEVEL_ID + level);
  }
  static QString Shown(const CDlgArena& dialog, int id) { return Find<QLabel>(dialog, id)->text(); }
  // A picture of one colour in the format given, under the name of the level's picture.
  void WritePicture(int level, Qt::GlobalColor colour, const char* format) {
    // The file name always ends in .jpg whatever format is saved. A PNG written here can therefore
    // only show if the picture is read by its contents.
    QImage image(CDlgArena::PICTURE_SIZE, CDlgArena::PICTURE_SIZE, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(image.save(&buffer, format));
    dir_.Write(std::filesystem::path("img/arena") / ("enemy" + std::to_string(level) + ".jpg"),
               std::string_view(bytes.constData(), std::size_t(bytes.size())));
  }
  // The colour at the middle of the picture shown; invalid without one.
  static QColor PictureColour(const CDlgArena& dialog) {
    const QPixmap pixmap = Find<QLabel>(dialog, CDlgArena::PICTURE_ID)->pixmap();
    if (pixmap.isNull()) return {};
    return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
  }
};

TEST_F(ArenaDlgTest, OnlyTheLevelsUpToTheStoredOneCanBeChosen) {
  const struct {
    int stored;
    int shown;  // the level selected and the highest one enabled
  } cases[] = {{0, 0}, {4, 4}, {9, 9}, {-1, 0}, {10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    setup_.arena.grade = c.stored;
    CDlgArena dialog;
    for (int level = 0; level < ARENA_LEVELS; ++level) {
      EXPECT_EQ(Level(dialog, level)->isEnabled(), level <= c.shown) << level;
      EXPECT_EQ(Level(dialog, level)->isChecked(), level == c.shown) << level;
    }
    EXPECT_EQ(Shown(dialog, CDlgArena::WINS_ID), QString::number(c.shown * 3));
    EXPECT_EQ(Shown(dialog, CDlgArena::LOSSES_ID), QString::number(c.shown * 3 + 1));
    EXPECT_EQ(Shown(dialog, CDlgArena::DRAWS_ID), QString::number(c.shown * 3 + 2));
  }
}

TEST_F(ArenaDlgTest, OkStoresNicknameGenderAndTheChosenLevel) {
  const struct {
    const char* name;
    bool storedGender;
    int storedGrade;
    QString typed;
    // Gender is saved as a bool: combo entry 0 stores true and entry 1 stores false.
    int gender;  // entry chosen, -1 to leave it
    int level;   // level clicked, -1 to leave it
    std::string nickname;
    bool savedGender;
    int savedGrade;
  } cases[] = {
      {"unchanged", true, 4, "Player", -1, -1, "Player", true, 4},
      {"lower level", true, 4, "Player", -1, 1, "Player", true, 1},
      {"blanks trimmed", true, 2, "  Player ", -1, -1, "Player", true, 2},
      {"male chosen", false, 0, "Player", 0, -1, "Player", true, 0},
      {"female chosen", true, 0, "Player", 1, -1, "Player", false, 0},
      {"unreadable grade", true, -1, "Player", -1, -1, "Player", true, 0},
  };
  // A typed nickname is trimmed before it is saved, and a level clicked replaces the grade. A
  // stored grade of -1 goes back as 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setup_.arena.gender = c.storedGender;
    setup_.arena.grade = c.storedGrade;
    CDlgArena dialog;
    dialog.show();
    EXPECT_EQ(Find<QComboBox>(dialog, CDlgArena::GENDER_ID)->currentText(),
              c.storedGender ? QStringLiteral("男") : QStringLiteral("女"));
    Find<QLineEdit>(dialog, CDlgArena::NICKNAME_ID)->setText(c.typed);
    if (c.gender >= 0) Find<QComboBox>(dialog, CDlgArena::GENDER_ID)->setCurrentIndex(c.gender);
    if (c.level >= 0) QTest::mouseClick(Level(dialog, c.level), Qt::LeftButton);
    // Calling accept() is enough to write the fields into setup_.arena.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setup_.arena.nickname, c.nickname);
    EXPECT_EQ(setup_.arena.gender, c.savedGender);
    EXPECT_EQ(setup_.arena.grade, c.savedGrade);
  }
}

// The settings hold the nickname as GBK bytes. They are decoded for the line edit, and the trimmed
// new text is encoded back on accept.
TEST_F(ArenaDlgTest, ANicknameIsGbkInTheSettings) {
  setup_.arena.nickname = QStringToGbk(QStringLiteral("棋手"));
  CDlgArena dialog;
  EXPECT_EQ(Find<QLineEdit>(dialog, CDlgArena::NICKNAME_ID)->text(), QStringLiteral("棋手"));
  Find<QLineEdit>(dialog, CDlgArena::NICKNAME_ID)->setText(QStringLiteral(" 小明 "));
  dialog.accept();
  EXPECT_EQ(setup_.arena.nickname, QStringToGbk(QStringLiteral("小明")));
}

TEST_F(ArenaDlgTest, ANicknameFromTheSettingsIsShownAsItIsWithinTheScreen) {
  // Each text from HostileTexts is built with the probe's path. It must reach the line edit
  // unchanged and pass the label and screen checks, and the probe file must never be opened.
  OpenedFileProbe picture(dir_.Path() / "picture.png");
  for (const HostileText& hostile : HostileTexts(picture.Path())) {
    SCOPED_TRACE(hostile.name);
    setup_.arena.nickname = hostile.gbk;
    CDlgArena dialog;
    EXPECT_TRUE(Find<QLineEdit>(dialog, CDlgArena::NICKNAME_ID)->text() == GbkToQString(hostile.gbk));
    ExpectEveryLabelPlain(dialog);
    ExpectWithinScreen(dialog);
    EXPECT_FALSE(picture.Opened());
  }
}

TEST_F(ArenaDlgTest, ClickingALevelShowsItsPictureAndRecord) {
  // With grade 4 the dialog opens on level 4, so its red picture shows first.
  WritePicture(4, Qt::red, "JPG");
  WritePicture(1, Qt::blue, "PNG");  // a picture whose name does not tell its format
  setup_.arena.grade = 4;
  CDlgArena dialog;
  dialog.show();
  EXPECT_GT(PictureColour(dialog).red(), 200);
  // Clicking level 1 shows the blue PNG and that level's 1*3 = 3 wins.
  QTest::mouseClick(Level(dialog, 1), Qt::LeftButton);
  EXPECT_GT(PictureColour(dialog).blue(), 200);
  EXPECT_EQ(Shown(dialog, CDlgArena::WINS_ID), "3");
  // No picture for level 1: the last one stays.
  QTest::mouseClick(Level(dialog, 0), Qt::LeftButton);
  // The click is on level 0, which has no picture file. The record switches to its 2 draws while
  // the blue picture stays.
  EXPECT_GT(PictureColour(dialog).blue(), 200);
  EXPECT_EQ(Shown(dialog, CDlgArena::DRAWS_ID), "2");
  // A disabled level cannot be clicked.
  QTest::mouseClick(Level(dialog, 7), Qt::LeftButton);
  // Level 7 lies above grade 4 and is disabled, so the check stays on level 0.
  EXPECT_TRUE(Level(dialog, 0)->isChecked());
}

TEST_F(ArenaDlgTest, CancelChangesNothing) {
  setup_.arena.nickname = "Player";
  setup_.arena.grade = 3;
  CDlgArena dialog;
  dialog.show();
  Find<QLineEdit>(dialog, CDlgArena::NICKNAME_ID)->setText("Other");
  QTest::mouseClick(Level(dialog, 0), Qt::LeftButton);
  // reject() leaves setup_.arena as it was, despite the edited nickname and the level clicked.
  dialog.reject();
  EXPECT_EQ(setup_.arena.nickname, "Player");
  EXPECT_EQ(setup_.arena.grade, 3);
}

// The object name, the title, the tenth level's label and the label with id 1202 are compared with
// fixed texts.
TEST_F(ArenaDlgTest, TextsComeFromTheArenaSection) {
  CDlgArena dialog;
  EXPECT_EQ(dialog.objectName(), "d211");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("打通关模式"));
  EXPECT_EQ(Level(dialog, 9)->text(), QStringLiteral("第十关"));
  EXPECT_EQ(Find<QLabel>(dialog, 1202)->text(), QStringLiteral("负"));
}

}  // namespace
