/*
 * Drives three small widgets through Qt's test events: the list that sits over another view, the
 * combo box made high for a toolbar, and the about dialog. The list tests record the regions the
 * view behind repaints, so a region check shows whether the list's scrolling and clicks redraw
 * what lies under it. The about dialog takes its title and tooltip from the text table and its
 * logo from the program folder, and each address it opens is collected in the fake seams' list.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <algorithm>

#include "about_dlg.h"
#include "high_combo_box_button.h"
#include "lang_mng.h"
#include "list_box_vs.h"
#include "fake_ui_seams.h"
#include "temp_program_dir.h"

namespace {

// QRegion::contains(QRect) only tells whether they overlap.
bool Covers(const QRegion& region, const QRect& rect) { return (QRegion(rect) - region).isEmpty(); }

// The view behind a list: it records what it had to repaint.
class Backdrop : public QWidget {
 public:
  // Grows by each paint event's region; the fixture clears it once the first show has settled, so
  // only later repaints count.
  QRegion painted;
  // Stays zero when the list keeps a right click to itself instead of passing the menu on to the
  // view.
  int contextMenus = 0;

 protected:
  void paintEvent(QPaintEvent* event) override { painted += event->region(); }
  void contextMenuEvent(QContextMenuEvent*) override { ++contextMenus; }
};

class ListOverView : public ::testing::Test {
 protected:
  ListOverView() : list_(new CListBox_Vs(&view_)) {
    view_.resize(300, 300);
    list_->setGeometry(50, 40, 120, 100);
    for (int i = 0; i < 100; ++i) list_->addItem(QString::number(i));
    view_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view_));
    // Lets the first show's paint events run before the record is cleared, so they do not pass for
    // repaints the tests cause.
    QApplication::processEvents();
    view_.painted = QRegion();
  }
  // The middle of the topmost visible row, the row whose number is the scroll bar's value; right
  // after the fixture that is row 0.
  QPoint FirstRow() const { return list_->visualItemRect(list_->item(list_->verticalScrollBar()->value())).center(); }

  Backdrop view_;
  CListBox_Vs* list_;
};

TEST_F(ListOverView, ScrollingRepaintsTheWholeViewBehind) {
  list_->verticalScrollBar()->setValue(10);
  QApplication::processEvents();
  EXPECT_TRUE(Covers(view_.painted, view_.rect()));
}

TEST_F(ListOverView, LeftClickRepaintsWhatTheListCoversAndSelects) {
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, FirstRow());
  QApplication::processEvents();
  EXPECT_TRUE(Covers(view_.painted, list_->geometry()));
  EXPECT_EQ(list_->currentRow(), 0);
}

TEST_F(ListOverView, RightClickGoesToTheViewsMenuOnce) {
  list_->setCurrentRow(5);
  QSignalSpy spy(list_, &CListBox_Vs::rightClicked);
  const QPoint at = FirstRow();
  // A press and release followed by a separate context menu event; the spy must still see a single
  // signal, at the global point, and the selection must stay at row 5.
  QTest::mousePress(list_->viewport(), Qt::RightButton, {}, at);
  QTest::mouseRelease(list_->viewport(), Qt::RightButton, {}, at);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list_->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list_->viewport(), &menu);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toPoint(), list_->viewport()->mapToGlobal(at));
  EXPECT_EQ(list_->currentRow(), 5);
  EXPECT_EQ(view_.contextMenus, 0);
}

TEST(HighComboBoxButton, IsAtLeast32PixelsHighInTheToolbar) {
  QComboBox plain;
  plain.addItem("vqchess");
  const int natural = plain.sizeHint().height();
  // If the style's own combo were already this high, the test could not show that the class raises
  // it, so it stops here.
  ASSERT_LT(natural, CHighComboBoxButton::kMinHeight) << "the style's combo is already high";

  QToolBar toolbar;
  auto* combo = new CHighComboBoxButton;
  combo->addItem("vqchess");
  toolbar.addWidget(combo);
  toolbar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolbar));
  EXPECT_EQ(combo->height(), CHighComboBoxButton::kMinHeight);
}

class AboutBox : public ::testing::Test {
 protected:
  AboutBox() : lang_(dir_.Path() / "lang_gb.ini") {
    SetGlobalLangMng(&lang_);
    QImage logo(24, 12, QImage::Format_RGB32);
    logo.fill(Qt::red);
    std::filesystem::create_directories(dir_.Path() / "img/logo");
    logo.save(QString::fromStdString((dir_.Path() / "img/logo/logo.png").string()));
  }
  ~AboutBox() override { SetGlobalLangMng(nullptr); }

  // The dialog's parts are found by their object names.
  static QLabel* Logo(const QDialog& dlg) { return dlg.findChild<QLabel*>("c1116"); }
  static QPushButton* Link(const QDialog& dlg) { return dlg.findChild<QPushButton*>("c1115"); }

  TempProgramDir dir_;
  CLangMng lang_;
  FakeUiSeams seams_;
};

TEST_F(AboutBox, ShowsTitleLogoVersionAndLink) {
  const QString url = "https://example.org/xq";
  CAboutDlg dlg(nullptr, url);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_EQ(dlg.windowTitle(), QString::fromUtf16(u"关于栖枫象棋"));
  ASSERT_NE(Logo(dlg), nullptr);
  EXPECT_EQ(Logo(dlg)->pixmap().size(), QSize(24, 12));
  const auto labels = dlg.findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                          [](QLabel* l) { return l->text() == "UI Version:1.3  AI Version:1.3"; }));
  ASSERT_NE(Link(dlg), nullptr);
  EXPECT_TRUE(Link(dlg)->isVisible());
  EXPECT_EQ(Link(dlg)->text(), url);
  EXPECT_EQ(Link(dlg)->toolTip(), QString::fromUtf16(u"访问栖枫象棋官方网站"));

  QTest::mouseClick(Link(dlg), Qt::LeftButton);
  // Both the link and a click on the logo open the same address.
  QTest::mouseClick(Logo(dlg), Qt::LeftButton);
  ASSERT_EQ(seams_.urls.size(), 2u);
  for (const QUrl& opened : seams_.urls) EXPECT_EQ(opened, QUrl(url));
}

TEST_F(AboutBox, WithoutAnAddressTheLinkShowsAndOpensNothing) {
  // Without the logo file the label's picture stays null.
  std::filesystem::remove(dir_.Path() / "img/logo/logo.png");
  CAboutDlg dlg(nullptr, QString());
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_TRUE(Logo(dlg)->pixmap().isNull());
  EXPECT_FALSE(Link(dlg)->isVisible());
  // Pressed from code, since a hidden button takes no mouse click; nothing may open either way.
  Link(dlg)->click();
  QTest::mouseClick(Logo(dlg), Qt::LeftButton);
  EXPECT_TRUE(seams_.urls.empty());
}

}  // namespace
