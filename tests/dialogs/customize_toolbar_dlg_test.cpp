/*
 * Tests the toolbar customizing dialog, which is given the commands with their menu texts and
 * icons, the current layout and the default one. One list shows the toolbar's buttons and the
 * other the remaining commands. Steps are written as Step values and played by Do with real mouse
 * and key events, so selection and enabling go through the widgets as a user would work them. Each
 * entry carries its command id in Qt::UserRole, which Ids reads back. Layout gives the result
 * after closing, changed only by OK.
 */
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "dialog_fixture.h"
#include "dlg_customize_toolbar.h"
#include "toolbar_layout.h"

namespace {

// The ids are those of the commands Commands gives the dialog; SEP is the layout's separator id.
constexpr int NEW = 32967, OPEN = 57601, SAVE = 32849, RED = 32851, ENGINES = 32974, SEP = TOOLBAR_SEPARATOR;
constexpr int AVAILABLE = CDlgCustomizeToolbar::AVAILABLE_ID;
constexpr int BUTTONS = CDlgCustomizeToolbar::BUTTONS_ID;
constexpr int ADD = CDlgCustomizeToolbar::ADD_ID;
constexpr int REMOVE = CDlgCustomizeToolbar::REMOVE_ID;
constexpr int UP = CDlgCustomizeToolbar::UP_ID;
constexpr int DOWN = CDlgCustomizeToolbar::DOWN_ID;
constexpr int RESET = CDlgCustomizeToolbar::RESET_ID;

// The layout the defaults button restores.
const std::vector<int> kDefault{NEW, OPEN, SEP, RED, ENGINES};
// The layout the dialog opens with in most cases.
const std::vector<int> kCurrent{OPEN, SEP, NEW};

// A solid 16 by 16 icon of one colour, so a test can tell whose icon an entry shows from one
// pixel.
QIcon Swatch(Qt::GlobalColor colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

// Each menu text may end in a tab and shortcut, which the lists leave out, as the OPEN entry's
// text in the first test shows.
std::vector<ToolbarCommand> Commands() {
  return {{NEW, QStringLiteral("新棋局\tCtrl+N"), Swatch(Qt::red)},
          {OPEN, QStringLiteral("打开...\tCtrl+O"), Swatch(Qt::green)},
          {SAVE, QStringLiteral("保存\tCtrl+S"), Swatch(Qt::blue)},
          {RED, QStringLiteral("思考红方\tF2"), Swatch(Qt::yellow)},
          {ENGINES, QStringLiteral("切换引擎"), QIcon()}};  // a list, without a picture
}

// What a person does: picks a row with the mouse, double-clicks one, presses Enter in a
// list, or clicks a button (row unused).
enum class Act { Pick, DoubleClick, Enter, Click };
// For Click, control is a button id and row is unused; for the other acts it is a list id and a
// row in it.
struct Step {
  Act act;
  int control;
  int row = 0;
};
enum class Close { Ok, Cancel };

class CustomizeToolbarDlgTest : public DialogTest {
 protected:
  static QListWidget* List(const QWidget& dialog, int id) { return Find<QListWidget>(dialog, id); }
  static QPushButton* Button(const QWidget& dialog, int id) { return Find<QPushButton>(dialog, id); }
  // Reads each entry's command id from Qt::UserRole, top to bottom.
  static std::vector<int> Ids(const QWidget& dialog, int list) {
    std::vector<int> ids;
    const QListWidget* widget = List(dialog, list);
    for (int row = 0; row < widget->count(); ++row) ids.push_back(widget->item(row)->data(Qt::UserRole).toInt());
    return ids;
  }
  static void Do(const QWidget& dialog, const Step& step) {
    if (step.act == Act::Click) {
      QTest::mouseClick(Button(dialog, step.control), Qt::LeftButton);
      return;
    }
    QListWidget* list = List(dialog, step.control);
    // The point is the centre of the row's rectangle in the viewport, so the row must be laid out,
    // which is why each dialog is shown before any step.
    const QPoint at = list->visualItemRect(list->item(step.row)).center();
    if (step.act == Act::Pick) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (step.act == Act::DoubleClick) {
      // A double-click as the window system sends it: a click, then the second press as a
      // double-click, then its release.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
    if (step.act == Act::Enter) {
      // Focus and the current row are set directly and Return is sent to the list itself, so the
      // key acts on the list and not on the dialog's default button.
      list->setFocus();
      list->setCurrentRow(step.row);
      QTest::keyClick(list, Qt::Key_Return);
    }
  }
};

TEST_F(CustomizeToolbarDlgTest, ShowsTheToolbarAndTheOtherCommandsByTheirMenuTexts) {
  CDlgCustomizeToolbar dialog(Commands(), kCurrent, kDefault);
  EXPECT_EQ(dialog.objectName(), "d32770");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("自定义工具栏"));
  EXPECT_EQ(Find<QLabel>(dialog, 1418)->text(), QStringLiteral("主工具栏"));
  EXPECT_EQ(Button(dialog, RESET)->text(), QStringLiteral("恢复默认值"));
  EXPECT_EQ(Ids(dialog, BUTTONS), kCurrent);
  // The available list starts with a separator, then holds the commands not on the toolbar in the
  // order Commands gives them.
  EXPECT_EQ(Ids(dialog, AVAILABLE), (std::vector<int>{SEP, SAVE, RED, ENGINES}));
  const QListWidget* buttons = List(dialog, BUTTONS);
  EXPECT_EQ(buttons->item(0)->text(), QStringLiteral("打开..."));
  EXPECT_EQ(buttons->item(1)->text(), QStringLiteral("分隔符"));
  EXPECT_EQ(buttons->item(2)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(List(dialog, AVAILABLE)->item(3)->text(), QStringLiteral("切换引擎"));
  // Every entry has a picture, a blank one if need be, so that all texts line up.
  for (int list : {AVAILABLE, BUTTONS})
    for (int row = 0; row < List(dialog, list)->count(); ++row)
      EXPECT_FALSE(List(dialog, list)->item(row)->icon().isNull()) << list << " " << row;
}

TEST_F(CustomizeToolbarDlgTest, ItsTitleAndButtonsSpeakTheLanguageFile) {
  lang_.MergeSection(u"DlgToolbar", {{u"title", u"T"}, {u"ok", u"O"}, {u"cancel", u"C"}});
  CDlgCustomizeToolbar dialog(Commands(), kCurrent, kDefault);
  EXPECT_EQ(dialog.windowTitle(), "T");
  // Buttons 1 and 2 are OK and Cancel.
  EXPECT_EQ(Button(dialog, 1)->text(), "O");
  EXPECT_EQ(Button(dialog, 2)->text(), "C");
}

TEST_F(CustomizeToolbarDlgTest, TheControlsChooseAndOrderTheButtons) {
  const struct {
    const char* name;
    std::vector<int> given;
    std::vector<Step> steps;
    std::vector<int> shown;      // the toolbar list at the end
    std::vector<int> available;  // the other list at the end; empty: not checked
    Close close;
    std::vector<int> layout;  // Layout() after closing
  } cases[] = {
      {"OK unchanged", kCurrent, {}, kCurrent, {}, Close::Ok, kCurrent},
      {"add goes after the toolbar's selected button",
       kCurrent,
       {{Act::Pick, BUTTONS, 0}, {Act::Pick, AVAILABLE, 1}, {Act::Click, ADD}},
       {OPEN, SAVE, SEP, NEW},
       {SEP, RED, ENGINES},
       Close::Ok,
       {OPEN, SAVE, SEP, NEW}},
      {"add with no button selected goes at the end",
       kCurrent,
       {{Act::Pick, AVAILABLE, 3}, {Act::Click, ADD}},
       {OPEN, SEP, NEW, ENGINES},
       {SEP, SAVE, RED},
       Close::Ok,
       {OPEN, SEP, NEW, ENGINES}},
      {"adding again adds the next command",
       kCurrent,
       {{Act::Pick, AVAILABLE, 1}, {Act::Click, ADD}, {Act::Click, ADD}},
       {OPEN, SEP, NEW, SAVE, RED},
       {SEP, ENGINES},
       Close::Ok,
       {OPEN, SEP, NEW, SAVE, RED}},
      {"a separator may be added any number of times",
       kCurrent,
       {{Act::Pick, AVAILABLE, 0}, {Act::Click, ADD}, {Act::Click, ADD}},
       {OPEN, SEP, NEW, SEP, SEP},
       {SEP, SAVE, RED, ENGINES},
       Close::Ok,
       {OPEN, SEP, NEW, SEP, SEP}},
      {"a removed command goes back in its place among the commands",
       kCurrent,
       {{Act::Pick, BUTTONS, 2}, {Act::Click, REMOVE}},
       {OPEN, SEP},
       {SEP, NEW, SAVE, RED, ENGINES},
       Close::Ok,
       {OPEN, SEP}},
      {"a removed separator is gone",
       kCurrent,
       {{Act::Pick, BUTTONS, 1}, {Act::Click, REMOVE}},
       {OPEN, NEW},
       {SEP, SAVE, RED, ENGINES},
       Close::Ok,
       {OPEN, NEW}},
      {"removing again removes the next button",
       kCurrent,
       {{Act::Pick, BUTTONS, 0}, {Act::Click, REMOVE}, {Act::Click, REMOVE}},
       {NEW},
       {SEP, OPEN, SAVE, RED, ENGINES},
       Close::Ok,
       {NEW}},
      {"up and down move the selected button",
       kCurrent,
       {{Act::Pick, BUTTONS, 2}, {Act::Click, UP}, {Act::Click, UP}, {Act::Click, DOWN}},
       {OPEN, NEW, SEP},
       {},
       Close::Ok,
       {OPEN, NEW, SEP}},
      {"a double-click adds and removes",
       kCurrent,
       {{Act::DoubleClick, AVAILABLE, 2}, {Act::DoubleClick, BUTTONS, 0}},
       {SEP, NEW, RED},
       {SEP, OPEN, SAVE, ENGINES},
       Close::Ok,
       {SEP, NEW, RED}},
      {"Enter adds and removes",
       kCurrent,
       {{Act::Enter, AVAILABLE, 0}, {Act::Enter, BUTTONS, 0}},
       {SEP, NEW, SEP},
       {},
       Close::Ok,
       {SEP, NEW, SEP}},
      {"the defaults button gives the program's buttons",
       kCurrent,
       {{Act::Click, RESET}},
       kDefault,
       {SEP, SAVE},
       Close::Ok,
       kDefault},
      {"everything removed, then the defaults",
       {OPEN},
       {{Act::DoubleClick, BUTTONS, 0}, {Act::Click, RESET}},
       kDefault,
       {},
       Close::Ok,
       kDefault},
      {"Cancel changes nothing",
       kCurrent,
       {{Act::Pick, BUTTONS, 0}, {Act::Click, REMOVE}, {Act::Click, RESET}},
       kDefault,
       {},
       Close::Cancel,
       kCurrent},
      {"unknown ids and a second place are not shown",
       {OPEN, 12345, OPEN, SEP, NEW},
       {},
       kCurrent,
       {SEP, SAVE, RED, ENGINES},
       Close::Ok,
       kCurrent},
  };
  // Each case gets a new dialog; no step may close it, and the closing button is then clicked and
  // Layout compared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDlgCustomizeToolbar dialog(Commands(), c.given, kDefault);
    dialog.show();
    for (const Step& step : c.steps) {
      Do(dialog, step);
      ASSERT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(Ids(dialog, BUTTONS), c.shown);
    if (!c.available.empty()) {
      EXPECT_EQ(Ids(dialog, AVAILABLE), c.available);
    }
    QTest::mouseClick(Button(dialog, c.close == Close::Ok ? 1 : 2), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), c.close == Close::Ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(dialog.Layout(), c.layout);
  }
}

TEST_F(CustomizeToolbarDlgTest, ButtonsAreEnabledWhereTheyCanAct) {
  const struct {
    int availableRow;  // -1: none picked
    int buttonRow;
    bool add, remove, up, down;
  } cases[] = {
      {-1, -1, false, false, false, false}, {0, -1, true, false, false, false}, {-1, 0, false, true, false, true},
      {-1, 1, false, true, true, true},     {-1, 2, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.availableRow << " " << c.buttonRow);
    CDlgCustomizeToolbar dialog(Commands(), kCurrent, kDefault);
    dialog.show();
    if (c.availableRow >= 0) Do(dialog, {Act::Pick, AVAILABLE, c.availableRow});
    if (c.buttonRow >= 0) Do(dialog, {Act::Pick, BUTTONS, c.buttonRow});
    EXPECT_EQ(Button(dialog, ADD)->isEnabled(), c.add);
    EXPECT_EQ(Button(dialog, REMOVE)->isEnabled(), c.remove);
    EXPECT_EQ(Button(dialog, UP)->isEnabled(), c.up);
    EXPECT_EQ(Button(dialog, DOWN)->isEnabled(), c.down);
    EXPECT_TRUE(Button(dialog, RESET)->isEnabled());
  }
}

TEST_F(CustomizeToolbarDlgTest, EnterOutsideTheListsIsOkAndEscapeIsCancel) {
  for (const auto& [key, result] :
       {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
    CDlgCustomizeToolbar dialog(Commands(), kCurrent, kDefault);
    dialog.show();
    // The defaults button is clicked first to change the layout, then the key goes to that button:
    // Return acts as OK and keeps the defaults, Escape as Cancel and keeps kCurrent.
    QTest::mouseClick(Button(dialog, RESET), Qt::LeftButton);
    QTest::keyClick(Button(dialog, RESET), key);
    EXPECT_FALSE(dialog.isVisible()) << key;
    EXPECT_EQ(dialog.result(), result) << key;
    EXPECT_EQ(dialog.Layout(), result == QDialog::Accepted ? kDefault : kCurrent) << key;
  }
}

}  // namespace
