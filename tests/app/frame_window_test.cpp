// The frame on its active window, used as a person uses it: keys, the settings sheet, the move
// pane's book edits and the position set-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "app_harness.h"
#include "board_text.h"
#include "book_file.h"
#include "book_key.h"
#include "book_rows.h"
#include "command_ids.h"
#include "control_helpers.h"
#include "dlg_chart_score.h"
#include "game_controller.h"
#include "high_combo_box_button.h"
#include "lang_text.h"
#include "list_legal_move.h"
#include "loopback_peer.h"
#include "main_frame.h"
#include "notation.h"
#include "person_steps.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "vq_ui_view.h"
#include "workspace_bar_ml.h"

namespace {

// Shorthand for writing moves as ICCS text, the form every move in these tests is given in.
Move M(const char* iccs) { return MoveFromIccs(iccs); }

// Each test opens a window with an engine, a book file and a connector script, and makes that
// window active so that key clicks reach it.
class FrameWindow : public ::testing::Test {
 public:
  void SetUp() override {
    // A book, so that the settings sheet takes OK with book use on.
    std::filesystem::create_directories(h.dir.Path() / "openbook");
    // The test keeps the book file open so it can read the rows the move pane writes into it.
    book = std::make_unique<BookFile>((h.dir.Path() / "openbook" / "vqchess.obk").string());
    // The engine gets these arguments; the F5 case waits for the engine's reply to make the second
    // ply after h2e2.
    h.AddEngine("vqchess", {"--infinite", "--move", "h9g7"});
    // The connector script only sleeps, so it stays running without ever answering.
    WriteScript(h.dir, "connector", "exec sleep 30");
    ASSERT_TRUE(h.Start({ClosedPort(), ClosedPort()}));
    frame = h.app->Frame();
    // Tests begin only once the engine's input holds "setoption hash", so the engine's start-up is
    // over before any key is pressed.
    ASSERT_TRUE(WaitFor([&] { return h.Received().find("setoption hash") != std::string::npos; }));
    frame->activateWindow();
    // Key clicks sent before the window is active could go nowhere, so set-up waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  }

  CGameController& C() const { return *h.app->Controller(); }
  const CGameChess& Game() const { return C().Game(); }
  // Counts the plies of the node being shown, not the game's length, so browse keys change it.
  int Plies() const { return Game().Current()->state.plyCount; }
  // A key where keys go: the widget that has the focus, as after a click on the board.
  void Press(QKeyCombination key) {
    // Focusing the view first and then sending to whatever widget holds the focus routes the key
    // as a real press would, even when a child of the view takes the focus.
    frame->View()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
  }
  void Play(std::initializer_list<const char*> moves) { PlayAsPerson(C(), moves); }
  int Saved() const {
    // Counts the files in the program folder whose names start with "VqChess_"; each match adds 1
    // through the bool. The Ctrl+S case expects exactly one.
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(h.dir.Path()))
      n += entry.path().filename().string().starts_with("VqChess_");
    return n;
  }

  AppHarness h;
  std::unique_ptr<BookFile> book;
  CMainFrame* frame = nullptr;
};

// Showing or hiding a part of the view reads no picture again: an install without its piece
// files says so once at the start (the board view's; the variation board, made hidden, reads
// none), not at every toggle; a change of look reads them again.
TEST(FramePictures, OnlyAChangeOfLookReadsThePicturesAgain) {
  AppHarness h;
  h.AddEngine();
  // The program gets its own piece folder, so the piece file is missing and a message box reports
  // it.
  h.OwnPictureFolder("piece");
  ASSERT_TRUE(h.Start());
  const QString missing = QStringLiteral("No pieces file default.bmp");
  // That message appears exactly once at start: the hidden variation board reads no pictures.
  ASSERT_EQ(h.seams.BoxTexts().count(missing), 1);
  const qsizetype boxes = h.seams.BoxTexts().size();
  // Each toggle runs twice, so the view ends as it began, and no toggle may add a box.
  for (const int id : {ID_TOGGLE_CLOCKS, ID_TOGGLE_MOVE_LIST, ID_TOGGLE_ARROWS})
    for (int twice = 0; twice < 2; ++twice) h.app->Frame()->Commands().Run(id);
  EXPECT_EQ(h.seams.BoxTexts().size(), boxes);
  h.app->Controller()->OnBoardDoubleClick(Sq("e4"), true);  // the next piece set
  // A new piece set reads the pictures again, so the same missing-file message appears once more.
  ASSERT_GT(h.seams.BoxTexts().size(), boxes);
  EXPECT_EQ(h.seams.BoxTexts().back(), missing);
}

// Every key the README names, pressed on the window, with what it must leave behind.
TEST_F(FrameWindow, EveryKeyOfTheReadme) {
  struct Case {
    const char* name;
    QKeyCombination key;
    // Optional set-up run before the key; check is always called after it.
    std::function<void(FrameWindow&)> before;
    std::function<void(FrameWindow&)> check;
  };
  // The cases run in order on one window, and each depends on the state the earlier ones leave.
  // For example, the game from "Enter while analysing" has two plies, so PageUp gives 0, Right 1,
  // PageDown 2 and Left 1. The pressed F3 of "F3 off" turns off the BLACK side that the first F3
  // set.
  const Case cases[] = {
      {"F2",
       Qt::Key_F2,
       {},
       [](FrameWindow& t) {
         // With no moves, red is to move, so the engine takes red and starts thinking at once.
         EXPECT_EQ(t.C().Engine().Side(), RED);
         EXPECT_TRUE(WaitFor([&] { return t.C().Engine().State() == EngineState::Thinking; }));
       }},
      {"F2 again",
       Qt::Key_F2,
       {},
       [](FrameWindow& t) {
         EXPECT_EQ(t.C().Engine().Side(), NO_COLOR);
         EXPECT_TRUE(WaitFor([&] { return t.C().Engine().State() == EngineState::Idle; }));
       }},
      {"F3", Qt::Key_F3, {}, [](FrameWindow& t) { EXPECT_EQ(t.C().Engine().Side(), BLACK); }},
      {"F4", Qt::Key_F4, {}, [](FrameWindow& t) { EXPECT_TRUE(t.C().Engine().PonderOn()); }},
      {"F4 again", Qt::Key_F4, {}, [](FrameWindow& t) { EXPECT_FALSE(t.C().Engine().PonderOn()); }},
      {"F5 while the engine thinks", Qt::Key_F5,
       [](FrameWindow& t) {
         // The person plays red's first move with the engine on black, so F5 finds the engine
         // thinking.
         t.Play({"h2e2"});
         ASSERT_EQ(t.Plies(), 1);
         ASSERT_TRUE(WaitFor([&] { return t.C().Engine().State() == EngineState::Thinking; }));
       },
       [](FrameWindow& t) {
         // The test clock moves 1000 ms on. The check then waits for the engine's reply at ply 2,
         // and prints what the engine received if it never comes.
         t.h.seams.Advance(1000);
         EXPECT_TRUE(WaitFor([&] { return t.Plies() == 2; })) << t.h.Received();
       }},
      {"F6", Qt::Key_F6, {}, [](FrameWindow& t) { EXPECT_EQ(t.Plies(), 0); }},
      {"F3 off", Qt::Key_F3, {}, [](FrameWindow& t) { EXPECT_EQ(t.C().Engine().Side(), NO_COLOR); }},
      {"Enter while analysing", Qt::Key_Return,
       [](FrameWindow& t) {
         t.Play({"h2e2", "h9g7"});
         t.frame->Commands().Run(ID_ANALYZE);
         ASSERT_TRUE(WaitFor([&] { return t.C().Engine().IsAnalysing(); }));
       },
       [](FrameWindow& t) { EXPECT_EQ(t.h.seams.PendingTimers(), 1u) << "the move-now wait has begun"; }},
      {"F7 ends the analysis", Qt::Key_F7, {}, [](FrameWindow& t) { EXPECT_FALSE(t.C().Engine().AnalysisOn()); }},
      {"PageUp", Qt::Key_PageUp, {}, [](FrameWindow& t) { EXPECT_EQ(t.Plies(), 0); }},
      {"Right", Qt::Key_Right, {}, [](FrameWindow& t) { EXPECT_EQ(t.Plies(), 1); }},
      {"PageDown", Qt::Key_PageDown, {}, [](FrameWindow& t) { EXPECT_EQ(t.Plies(), 2); }},
      {"Left", Qt::Key_Left, {}, [](FrameWindow& t) { EXPECT_EQ(t.Plies(), 1); }},
      {"Ctrl+C",
       Qt::CTRL | Qt::Key_C,
       {},
       [](FrameWindow& t) {
         // After Left the shown position is ply 1, and its FEN is what Ctrl+C must copy.
         EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), t.Game().Current()->position.GetFen());
       }},
      {"Ctrl+S", Qt::CTRL | Qt::Key_S, {}, [](FrameWindow& t) { EXPECT_EQ(t.Saved(), 1); }},
      {"Ctrl+N",
       Qt::CTRL | Qt::Key_N,
       {},
       [](FrameWindow& t) { EXPECT_TRUE(WaitFor([&] { return GetMainLineLength(t.Game().root) == 0; })); }},
      {"Ctrl+V", Qt::CTRL | Qt::Key_V,
       [](FrameWindow&) { QGuiApplication::clipboard()->setText(QString(START_FEN) + " moves b2e2"); },
       [](FrameWindow& t) { EXPECT_TRUE(WaitFor([&] { return t.Game().Current()->move == M("b2e2"); })); }},
      {"Ctrl+O", Qt::CTRL | Qt::Key_O,
       [](FrameWindow& t) { t.h.seams.openNames.push_back(QString(XQ_SHARED_DIR) + "/testdata/pgn/test.pgn"); },
       [](FrameWindow& t) { EXPECT_TRUE(WaitFor([&] { return t.frame->windowTitle().startsWith("test.pgn"); })); }},
      {"F12", Qt::Key_F12, {}, [](FrameWindow& t) { EXPECT_EQ(t.h.seams.modalRuns.back(), QStringLiteral("sheet")); }},
      {"F1", Qt::Key_F1, [](FrameWindow& t) { t.h.dir.Write("help.html", "<html></html>\n"); },
       [](FrameWindow& t) {
         // The before step wrote help.html in the program folder; F1 must open it as a local file
         // URL through the seams.
         ASSERT_FALSE(t.h.seams.urls.empty());
         EXPECT_EQ(t.h.seams.urls.back(), QUrl::fromLocalFile(PathToQString(t.h.dir.Path() / "help.html")));
       }},
      {"F8", Qt::Key_F8, {}, [](FrameWindow& t) { EXPECT_EQ(t.C().Mode(), FrameMode::Connection); }},
      {"F9", Qt::Key_F9, {}, [](FrameWindow& t) { EXPECT_EQ(t.C().Mode(), FrameMode::Normal); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) c.before(*this);
    Press(c.key);
    c.check(*this);
    // No case may leave a message box behind; any that remain are printed joined by "|".
    EXPECT_TRUE(h.seams.boxes.empty()) << h.seams.BoxTexts().join("|").toStdString();
  }
}

TEST_F(FrameWindow, TheSettingsSheetsOkChangesTheRunningWindow) {
  const int cell = frame->View()->Painter().Geometry().cell;
  const QSize viewMinimum = frame->View()->minimumSize();
  const int size = GetSetupManager()->ui.boardsize;
  // The settings sheet is driven in place of a person: it picks board size 2 if the current size
  // is 0, and 0 otherwise. Qt's setCurrentIndex does not emit activated, so the signal is emitted
  // by hand. Then the hook clicks c1 and hands back the sheet's result.
  h.seams.modal = [size](QDialog& sheet) {
    auto* boardSize = sheet.findChild<QComboBox*>("c1058");
    const int other = size == 0 ? 2 : 0;
    boardSize->setCurrentIndex(other);
    emit boardSize->activated(other);
    sheet.findChild<QPushButton*>("c1")->click();
    return sheet.result();
  };
  frame->Commands().Run(ID_SETTINGS);
  EXPECT_TRUE(h.seams.boxes.empty()) << h.seams.BoxTexts().join("|").toStdString();
  EXPECT_NE(GetSetupManager()->ui.boardsize, size);
  // The new board size must reach the running view: its cell size and its minimum size both
  // change.
  EXPECT_NE(frame->View()->Painter().Geometry().cell, cell);
  EXPECT_NE(frame->View()->minimumSize(), viewMinimum);
  EXPECT_TRUE(frame->screen()->availableGeometry().contains(frame->frameGeometry()))
      << "a larger board scrolls in the view; the window stays within the screen";
}

TEST_F(FrameWindow, TheToolbarsThreadListFollowsTheSettingsAndShowsAnyCount) {
  auto* threads = qobject_cast<CHighComboBoxButton*>(frame->findChild<QComboBox*>(ControlName(ID_THREAD_LIST)));
  ASSERT_NE(threads, nullptr) << "the toolbar's lists are the taller kind";
  EXPECT_GE(threads->minimumHeight(), CHighComboBoxButton::kMinHeight);
  h.seams.modal = [](QDialog& sheet) {
    // Three threads is a count the list does not offer as an item.
    auto* edit = sheet.findChild<QLineEdit*>("c1066");
    edit->setText("3");
    sheet.findChild<QPushButton*>("c1")->click();
    return sheet.result();
  };
  frame->Commands().Run(ID_SETTINGS);
  EXPECT_EQ(GetSetupManager()->engine.threads, 3);
  EXPECT_EQ(threads->currentText(), "3") << "a count the list does not offer is shown as it is";
  // The shown count sits in order between its neighbours, 2 and 4.
  EXPECT_EQ(threads->itemText(threads->currentIndex() - 1), "2");
  EXPECT_EQ(threads->itemText(threads->currentIndex() + 1), "4");
}

TEST_F(FrameWindow, ABookEditInTheMovePaneLandsOnTheShownPosition) {
  Play({"h2e2", "h9g7"});
  // Going back one ply makes the shown position differ from both the start position and the last
  // one.
  frame->Commands().Run(ID_BROWSE_BACK);
  const CPosition shown = Game().Current()->position;
  // The move pane is raised so its list is shown and fills.
  frame->findChild<QDockWidget*>(ControlName(CMainFrame::MOVE_PANE_ID))->raise();
  CListLegalMove& list = *frame->MovePane()->List();
  ASSERT_TRUE(WaitFor([&] { return list.rowCount() > 0; }));
  int row = 0;
  while (row < list.rowCount() && list.RowMove(row) != M("h7e7")) ++row;
  ASSERT_LT(row, list.rowCount());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(row, CListLegalMove::COL_VALID)).center());
  // The clock moves past the double-click time, so the click counts as a single click.
  h.seams.Advance(h.seams.doubleClickMs);
  // The shown position gets exactly one row, h7e7 with score 999999.
  EXPECT_EQ(book->Rows(BookKey(shown)), std::vector<BookRow>{Added(BookKey(shown), "h7e7", 999999)});
  // The pane shows the edit in its place.
  ASSERT_EQ(list.RowMove(row), M("h7e7"));
  EXPECT_FALSE(list.item(row, CListLegalMove::COL_VALID)->icon().isNull());
  EXPECT_EQ(list.item(row, CListLegalMove::COL_SCORE)->text(), "999999");
  // Neither the start position nor the last one gets a row, so the edit went only to the shown
  // position.
  EXPECT_TRUE(book->Rows(BookKey(FromFen(kStartFen))).empty());
  EXPECT_TRUE(book->Rows(BookKey(Game().Last()->position)).empty());
}

TEST_F(FrameWindow, ASetUpOnAGameWithMovesThenPlayAndBrowse) {
  Play({"h2e2", "h9g7", "h0g2", "i9h9"});
  frame->Commands().Run(ID_ROTATE_H);
  // The set-up dialog is accepted unchanged.
  h.seams.modal = [](QDialog& dialog) {
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_SETUP_CURRENT);
  QListWidget* moves = frame->View()->MoveList();
  // After setting up from the current position, both move lists are empty and the mirrored
  // orientation is kept.
  EXPECT_EQ(moves->count(), 0);
  EXPECT_EQ(frame->View()->VariationList()->count(), 0);
  EXPECT_EQ(C().Orientation(), BoardOrientation::FilesMirrored);
  Play({"b0c2", "b9c7"});
  for (int id : {ID_BROWSE_BACK, ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_BROWSE_END, ID_BROWSE_START}) {
    frame->Commands().Run(id);
    // After each browse step, the move list's selected row must follow the current node.
    EXPECT_EQ(moves->currentRow(), C().MoveLineOfCurrentNode()) << id;
  }
  // Two moves after the set-up give three rows in the move list.
  EXPECT_EQ(moves->count(), 3);
  // Plies count from the set-up position, so the start of the browse is ply 0.
  EXPECT_EQ(Plies(), 0);
}

// Always on top, switched on and off from the settings sheet or the view menu, keeps the
// frame's window and every window open over it: the sheet that switched it and the score
// chart stay shown and above the frame.
TEST_F(FrameWindow, AlwaysOnTopKeepsTheWindowsOpenOverTheFrame) {
  QWindow* const window = frame->windowHandle();
  const WId id = frame->winId();
  // A window hidden and shown again comes back on top of those that were over it.
  std::vector<bool> shown;
  const QObject watching;  // goes before shown, and the watch with it
  // Records every visibility change of the frame's window; expectKept requires that none happened.
  QObject::connect(window, &QWindow::visibleChanged, &watching, [&shown](bool visible) { shown.push_back(visible); });
  frame->Commands().Run(ID_VIEW_CHART);
  ASSERT_TRUE(frame->ScoreChart()->isVisible());
  // Checks that switching kept the same native window without hiding it, that the stay-on-top flag
  // and the menu check both equal onTop, and that each widget in over is still visible with the
  // frame's window as its transient parent.
  const auto expectKept = [&](bool onTop, const std::vector<QWidget*>& over) {
    EXPECT_EQ(frame->windowHandle(), window);
    EXPECT_EQ(frame->winId(), id) << "the frame's window was made anew";
    EXPECT_TRUE(shown.empty()) << "the frame's window was hidden and shown again";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(window->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    EXPECT_EQ(frame->Commands().Action(ID_ALWAYS_ON_TOP)->isChecked(), onTop);
    for (QWidget* widget : over) {
      SCOPED_TRACE(widget->objectName().toStdString());
      EXPECT_TRUE(widget->isVisible());
      ASSERT_NE(widget->windowHandle(), nullptr);
      EXPECT_EQ(widget->windowHandle()->transientParent(), window);
    }
  };
  h.seams.modal = [&](QDialog& sheet) {
    for (bool onTop : {true, false}) {
      // Toggles c1059, then applies with c12321 while the sheet stays open. Refresh updates the
      // menu's check before the checks run.
      sheet.findChild<QCheckBox*>("c1059")->click();
      sheet.findChild<QPushButton*>("c12321")->click();
      frame->Commands().Refresh();
      EXPECT_EQ(GetSetupManager()->ui.alwaystop, onTop);
      expectKept(onTop, {&sheet, frame->ScoreChart()});
    }
    // The sheet is closed with reject after both switches have already been applied.
    sheet.reject();
    return sheet.result();
  };
  frame->Commands().Run(ID_SETTINGS);
  for (bool onTop : {true, false}) {
    // The view menu's command turns it on, then off, with only the chart open over the frame.
    frame->Commands().Run(ID_ALWAYS_ON_TOP);
    frame->Commands().Refresh();
    expectKept(onTop, {frame->ScoreChart()});
  }
}

// The browse keys of a disabled command do nothing: they do not scroll the board away.
TEST_F(FrameWindow, DisabledBrowseKeysLeaveTheBoardWhereItIs) {
  // At its minimum size the window is too small for the view, so both scroll bars have room to
  // move.
  frame->resize(frame->minimumSize());
  QCoreApplication::processEvents();
  auto* scroll = qobject_cast<QScrollArea*>(frame->centralWidget());
  ASSERT_NE(scroll, nullptr);
  for (QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()}) {
    ASSERT_GT(bar->maximum(), 0) << "the view scrolls at this size";
    // Both bars sit midway, so any scroll in either direction would change their values.
    bar->setValue(bar->maximum() / 2);
  }
  const QPoint scrolled(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
  // A game without moves: every browse command is disabled.
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Up}) {
    SCOPED_TRACE(key);
    Press(key);
    EXPECT_EQ(QPoint(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()), scrolled);
  }
  // An enabled one browses.
  Play({"h2e2"});
  // After one move, Left is enabled and goes back to ply 0.
  Press(Qt::Key_Left);
  EXPECT_EQ(Plies(), 0);
}

}  // namespace
