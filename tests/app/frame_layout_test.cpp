// The window as a new user meets it: its size on the screen, what the settings hide, the panes'
// sizes and places from one run to the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <fstream>

#include "about_dlg.h"
#include "board_text.h"
#include "book_file.h"
#include "book_key.h"
#include "book_rows.h"
#include "colour_contrast.h"
#include "command_ids.h"
#include "frame_runs.h"
#include "lang_text.h"
#include "list_legal_move.h"
#include "painted_contrast.h"
#include "qt_path.h"
#include "read_guard.h"
#include "workspace_bar_detail.h"
#include "workspace_bar_ml.h"

namespace {

using FrameLayout = FrameRuns;

// Every size the settings offer stays within the screen, and the view scrolls what does not fit.
TEST_F(FrameLayout, TheWindowStaysWithinTheScreenAndTheViewScrolls) {
  Start();
  const QRect screen = frame->screen()->availableGeometry();
  for (int size : {0, 1, 2, 3, 4, 7}) {
    SCOPED_TRACE(size);
    GetSetupManager()->ui.windowsize = size;
    frame->ApplyWindowSizeSetting();
    EXPECT_TRUE(screen.contains(frame->frameGeometry()))
        << frame->frameGeometry().x() << "," << frame->frameGeometry().y() << " " << frame->frameGeometry().width()
        << "x" << frame->frameGeometry().height() << " in " << screen.width() << "x" << screen.height();
    EXPECT_GE(frame->frameGeometry().width(), std::min(CMainFrame::MIN_WIDTH, screen.width()));
    EXPECT_GE(frame->frameGeometry().height(), std::min(CMainFrame::MIN_HEIGHT, screen.height()));
  }
  auto* scroll = qobject_cast<QScrollArea*>(frame->centralWidget());
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->widget(), frame->View());
  frame->resize(frame->minimumSize());
  QCoreApplication::processEvents();
  ASSERT_GT(frame->View()->minimumWidth(), scroll->viewport()->width());
  EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible()) << "the board and its panels scroll into view";
}

TEST_F(FrameLayout, WhatTheSettingsHideIsHiddenFromTheStart) {
  Start([](CSetupManagerEx& s) {
    s.ui.showml = false;
    s.ui.showtime = false;
  });
  CVqUIView* view = frame->View();
  EXPECT_TRUE(view->MoveList()->isHidden());
  EXPECT_TRUE(view->VariationList()->isHidden());
  for (int id : {1099, 1102, 1107, 1109, 1110, 1111, 1112, 1174})
    EXPECT_TRUE(view->findChild<QWidget*>(ControlName(id))->isHidden()) << id;
  // The corner where the lists would stand takes the board's clicks.
  Click("a3");
  Click("a4");
  EXPECT_EQ(h.app->Controller()->Game().Current()->move, MoveFromIccs("a3a4"));
}

TEST_F(FrameLayout, TheDetailPaneHasItsRoomAndKeepsItsSizeAcrossRuns) {
  Start();
  frame->resize(1280, 900);
  QCoreApplication::processEvents();
  QDockWidget* dock = DetailDock();
  // The window of this small screen has no room beside the view: the pane started as narrow
  // as its buttons allow.
  EXPECT_EQ(dock->width(), dock->minimumSizeHint().width());
  auto* viewVariation = dock->findChild<QPushButton*>(ControlName(CWorkSpaceBarDetail::VIEW_VARIATION_ID));
  ASSERT_NE(viewVariation, nullptr);
  const QRect button(viewVariation->mapTo(dock, QPoint(0, 0)), viewVariation->size());
  EXPECT_TRUE(dock->rect().contains(button)) << "the button that opens the variation board is on the pane";

  frame->resizeDocks({dock}, {450}, Qt::Horizontal);
  QCoreApplication::processEvents();
  const int width = dock->width();
  EXPECT_TRUE(frame->close());
  Restart();
  frame->resize(1280, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(DetailDock()->width(), width);
}

TEST_F(FrameLayout, TheBookButtonAndItsMenuSayWhatTheyDo) {
  Start();
  auto* button = qobject_cast<QToolButton*>(
      frame->findChild<QToolBar*>("toolbar128")->widgetForAction(frame->Commands().Action(ID_BOOK_TOGGLE)));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->toolTip().isEmpty());
  ASSERT_NE(button->menu(), nullptr);
  ASSERT_EQ(button->menu()->actions().size(), 4);
  for (QAction* item : button->menu()->actions()) EXPECT_FALSE(item->text().isEmpty()) << item->data().toInt();
}

// The commands of a menu and its submenus that a person can see.
std::vector<QAction*> MenuCommands(const QWidget* menu) {
  std::vector<QAction*> commands;
  for (QAction* action : menu->actions()) {
    if (action->menu()) {
      const std::vector<QAction*> inner = MenuCommands(action->menu());
      commands.insert(commands.end(), inner.begin(), inner.end());
    } else if (!action->isSeparator() && action->isVisible()) {
      commands.push_back(action);
    }
  }
  return commands;
}

// With no product address (the build's default), nothing offers one; the support pane leads
// to the help all the same, as do F1 and the help menu. Help that the desktop cannot open
// says what it needs, and help that is not there names the file.
TEST_F(FrameLayout, WhatHasNoAddressIsNotOfferedAndHelpThatCannotOpenSaysSo) {
  h.dir.Write("help.html", "<html></html>\n");
  Start();
  ASSERT_TRUE(ProductUrl().isEmpty());
  EXPECT_FALSE(frame->Commands().Action(ID_PRODUCT_SITE)->isVisible());
  auto* support = frame->findChild<QLabel*>("pane4");
  EXPECT_TRUE(support->isVisible());
  EXPECT_EQ(support->text(), LangText(u"Mainframe", u"dclick_visit"));
  // Only the support pane opens the help on a double-click.
  for (const char* pane : {"pane0", "pane3", "pane4"}) {
    QTest::mouseDClick(frame->findChild<QLabel*>(pane), Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  frame->Commands().Action(ID_HELP)->trigger();
  const QUrl help = QUrl::fromLocalFile(PathToQString(h.dir.Path() / "help.html"));
  EXPECT_EQ(h.seams.urls, (std::vector<QUrl>{help, help}));
  // Without the desktop's opener the box says what the help needs, not that the file failed.
  const QString page = PathToQString(h.dir.Path() / "help.html");
  h.seams.desktopOpens = false;
  frame->Commands().Run(ID_HELP);
  ASSERT_EQ(h.seams.boxes.size(), 1u);
  EXPECT_EQ(h.seams.boxes[0].text, LangText(u"App", u"open_no_opener") + "\n" + page);
  EXPECT_TRUE(h.seams.boxes[0].text.contains("xdg-open"));
  // A page that is not there is named as the file that failed.
  std::filesystem::remove(h.dir.Path() / "help.html");
  frame->Commands().Run(ID_HELP);
  ASSERT_EQ(h.seams.boxes.size(), 2u);
  EXPECT_EQ(h.seams.boxes[1].text, LangText(u"App", u"open_fail") + "\n" + page);
}

// The help page the build lays in the program folder is for the person who plays, in Chinese,
// and names every menu, every command of the menus and every key of the window.
TEST_F(FrameLayout, TheHelpPageNamesEveryMenuCommandAndKey) {
  Start();
  std::ifstream file(std::filesystem::path(XQ_PROGRAM_DIR) / "help.html", std::ios::binary);
  ASSERT_TRUE(file.is_open());
  const QString page = QString::fromUtf8(std::string(std::istreambuf_iterator<char>(file), {}));
  EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"zh-CN\">")));
  EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
  for (QAction* menu : frame->MenuBar()->actions())
    EXPECT_TRUE(page.contains(menu->text())) << menu->text().toStdString();
  // A command's text as its menu entry shows it, without the keys after the tab.
  for (QAction* command : MenuCommands(frame->MenuBar())) {
    const QString text = command->text().section(u'\t', 0, 0);
    EXPECT_TRUE(page.contains(text)) << text.toStdString();
  }
  for (QAction* command : frame->findChildren<QAction*>())
    for (const QKeySequence& key : command->shortcuts()) {
      const QString text = key.toString(QKeySequence::NativeText);
      EXPECT_TRUE(page.contains(QStringLiteral("<kbd>%1</kbd>").arg(text.toHtmlEscaped()))) << text.toStdString();
    }
}

// The person's toolbar: chosen in the customisation, reached from the bars' own menu, and the
// same after a restart.
TEST_F(FrameLayout, AToolbarChosenByThePersonStaysAcrossRuns) {
  Start();
  std::unique_ptr<QMenu> barsMenu(frame->createPopupMenu());
  QStringList entries;
  for (QAction* action : barsMenu->actions())
    if (!action->isSeparator()) entries << action->text();
  EXPECT_EQ(entries.size(), 4) << entries.join("|").toStdString();
  EXPECT_TRUE(barsMenu->actions().contains(frame->Commands().Action(ID_CUSTOMIZE)));
  barsMenu.reset();

  const std::vector<int> defaults = frame->ToolbarLayout();
  h.seams.modal = [](QDialog& dialog) {
    auto* buttons = dialog.findChild<QListWidget*>("c1411");
    buttons->setCurrentRow(0);  // the new-game button goes
    dialog.findChild<QPushButton*>("c1413")->click();
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_CUSTOMIZE);
  std::vector<int> chosen(defaults.begin() + 1, defaults.end());
  EXPECT_EQ(frame->ToolbarLayout(), chosen);
  auto* toolbar = frame->findChild<QToolBar*>("toolbar128");
  EXPECT_FALSE(toolbar->actions().contains(frame->Commands().Action(ID_NEW_GAME)));
  EXPECT_NE(toolbar->findChild<QComboBox*>(ControlName(ID_ENGINE_LIST)), nullptr)
      << "the engine list is still a button";

  Restart();
  EXPECT_EQ(frame->ToolbarLayout(), chosen);
  h.seams.modal = [](QDialog& dialog) {
    dialog.findChild<QPushButton*>("c1416")->click();
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_CUSTOMIZE);
  EXPECT_EQ(frame->ToolbarLayout(), defaults) << "the program's own buttons come back";
}

// A toolbar button shows its text when it has no picture, and only its picture otherwise.
void ExpectButtonLooks(QToolBar* toolbar, QAction* action) {
  auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
  ASSERT_NE(button, nullptr) << action->text().toStdString();
  const int textWidth = button->fontMetrics().horizontalAdvance(action->text());
  if (action->icon().isNull())
    EXPECT_GE(button->sizeHint().width(), textWidth) << action->text().toStdString();
  else
    EXPECT_LT(button->sizeHint().width(), textWidth) << action->text().toStdString();
}

// Every command of the menus may be a button, with its text where it has no picture; the
// library's button is there after a restart.
TEST_F(FrameLayout, EveryMenuCommandMayBeAToolbarButtonThatStaysAcrossRuns) {
  Start();
  std::vector<int> offered;
  h.seams.modal = [&offered](QDialog& dialog) {
    auto* available = dialog.findChild<QListWidget*>("c1410");
    for (auto* list : {available, dialog.findChild<QListWidget*>("c1411")})
      for (int row = 0; row < list->count(); ++row) offered.push_back(list->item(row)->data(Qt::UserRole).toInt());
    for (int row = 0; row < available->count(); ++row)
      if (available->item(row)->data(Qt::UserRole).toInt() == ID_GAME_LIBRARY) available->setCurrentRow(row);
    dialog.findChild<QPushButton*>("c1412")->click();
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_CUSTOMIZE);
  const std::vector<QAction*> menuCommands = MenuCommands(frame->MenuBar());
  ASSERT_GT(menuCommands.size(), 30u);
  for (QAction* command : menuCommands)
    EXPECT_NE(std::ranges::find(offered, command->data().toInt()), offered.end()) << command->text().toStdString();
  ASSERT_EQ(frame->ToolbarLayout().back(), ID_GAME_LIBRARY);

  Restart();
  EXPECT_EQ(frame->ToolbarLayout().back(), ID_GAME_LIBRARY);
  QAction* library = frame->Commands().Action(ID_GAME_LIBRARY);
  ASSERT_TRUE(library->icon().isNull());
  auto* toolbar = frame->findChild<QToolBar*>("toolbar128");
  EXPECT_TRUE(toolbar->actions().contains(library));
  ExpectButtonLooks(toolbar, library);
  ExpectButtonLooks(toolbar, frame->Commands().Action(ID_NEW_GAME));
}

// Every theme's status bar can be read as it is painted, the support pane's red too.
TEST_F(FrameLayout, TheStatusBarReadsInEveryTheme) {
  Start();
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    QCoreApplication::processEvents();
    const QImage bar = GrabWithSharpLetters(*frame->statusBar(), *frame->statusBar());
    for (int pane = 0; pane < 5; ++pane) {
      const QLabel* label = frame->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane));
      EXPECT_GE(PaintedContrast(bar, label->geometry()), 4.5) << pane;
    }
    const QColor support = frame->findChild<QLabel*>("pane4")->palette().color(QPalette::WindowText);
    EXPECT_EQ(support.hslHue(), 0) << "the support pane stays red";
    EXPECT_GE(support.hslSaturation(), 200);
  }
  SetVisualTheme(0);
}

// A move pane floated on its own is filled with the position at the next start too.
TEST_F(FrameLayout, AFloatingMovePaneIsFilledAfterARestart) {
  std::filesystem::create_directories(h.dir.Path() / "openbook");
  BookFile((h.dir.Path() / "openbook" / "vqchess.obk").string()).Add(Row(BookKey(FromFen(kStartFen)), "h2e2", 100));
  Start();
  auto* moveDock = frame->findChild<QDockWidget*>(ControlName(CMainFrame::MOVE_PANE_ID));
  ASSERT_NE(moveDock, nullptr);
  moveDock->setFloating(true);
  moveDock->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame->close());
  Restart();
  moveDock = frame->findChild<QDockWidget*>(ControlName(CMainFrame::MOVE_PANE_ID));
  ASSERT_TRUE(moveDock->isFloating());
  ASSERT_TRUE(moveDock->isVisible());
  EXPECT_GT(frame->MovePane()->List()->rowCount(), 0);
}

// What stands at layout.ini in place of a file, and whether it is there from the start or made
// while the program runs.
struct LayoutNode {
  const char* kind;
  bool whileRunning;
};

void PrintTo(const LayoutNode& node, std::ostream* out) { *out << node.kind << (node.whileRunning ? " later" : ""); }

class FrameLayoutNode : public FrameLayout, public ::testing::WithParamInterface<LayoutNode> {
 protected:
  // Makes the node at layout.ini; false when the test may not make it.
  bool MakeNode() const {
    const std::filesystem::path path = LayoutFile(), folder = h.dir.Path();
    const std::string_view kind = GetParam().kind;
    if (kind == "fifo") return ::mkfifo(path.c_str(), 0600) == 0;
    if (kind == "folder") return std::filesystem::create_directory(path);
    // The links lead to nodes of the test's own: a broken save replaces nothing of the machine's.
    std::filesystem::create_symlink("node", path);
    if (kind == "link to a fifo") return ::mkfifo((folder / "node").c_str(), 0600) == 0;
    // A null device, which reads as empty; making it needs root.
    return ::mknod((folder / "node").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  }
  // What the node is, links not followed, and what the link leads to.
  std::string NodeKinds() const {
    std::string kinds;
    for (const char* name : {"layout.ini", "node"}) {
      struct stat st;
      if (::lstat((h.dir.Path() / name).c_str(), &st) != 0)
        kinds += '-';
      else
        kinds += S_ISREG(st.st_mode)    ? 'f'
                 : S_ISDIR(st.st_mode)  ? 'd'
                 : S_ISFIFO(st.st_mode) ? 'p'
                 : S_ISCHR(st.st_mode)  ? 'c'
                 : S_ISLNK(st.st_mode)  ? 'l'
                                        : '?';
    }
    return kinds;
  }
};

// The layout file is read and written only when it is a regular file: anything else neither
// blocks the start nor the quit, stays as it is, and the settings are saved all the same,
// with one box at the quit that says a file was not saved.
TEST_P(FrameLayoutNode, IsLeftAloneAndTheSettingsAreSaved) {
  const FifoWatchdog watchdog(GetParam().kind == std::string_view("fifo") ? LayoutFile() : h.dir.Path() / "node");
  if (!GetParam().whileRunning && !MakeNode()) GTEST_SKIP() << "a device node needs root";
  Start();
  EXPECT_EQ(frame->ToolbarLayout(), CMainFrame::DefaultToolbarLayout());
  if (GetParam().whileRunning && !MakeNode()) GTEST_SKIP() << "a device node needs root";
  const std::string kinds = NodeKinds();
  GetSetupManager()->ui.windowsize = 3;
  EXPECT_TRUE(frame->close());
  h.app->ExitInstance();
  EXPECT_FALSE(watchdog.Fired()) << "the layout file was opened and waited on";
  EXPECT_EQ(NodeKinds(), kinds);
  EXPECT_EQ(h.seams.BoxTexts(),
            (QStringList{LangText(u"Mainframe", u"really_quit"),
                         LangText(u"Mainframe", u"save_failed") + "\n" + PathToQString(LayoutFile())}));
  CSetupManagerEx saved;
  saved.Reset();
  ASSERT_EQ(LoadConfigXml(h.dir.Path() / "config.xml", saved), 0);
  EXPECT_EQ(saved.ui.windowsize, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameLayoutNode,
                         ::testing::Values(LayoutNode{"fifo", false}, LayoutNode{"fifo", true},
                                           LayoutNode{"folder", false}, LayoutNode{"link to a fifo", false},
                                           LayoutNode{"link to a fifo", true}, LayoutNode{"link to a device", false},
                                           LayoutNode{"link to a device", true}),
                         [](const auto& info) {
                           std::string name = ::testing::PrintToString(info.param);
                           std::ranges::replace(name, ' ', '_');
                           return name;
                         });

// A link to a regular file stays followed, as for the settings and the games.
TEST_F(FrameLayout, ALayoutFileLinkedToAFileIsWrittenThrough) {
  h.dir.Write("dotfiles/layout.ini", "[frame]\ntoolbar=32967,0,57601\n");
  std::filesystem::create_symlink("dotfiles/layout.ini", LayoutFile());
  Start();
  EXPECT_EQ(frame->ToolbarLayout(), (std::vector<int>{ID_NEW_GAME, 0, ID_FILE_OPEN}));
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(h.seams.BoxTexts(), QStringList{LangText(u"Mainframe", u"really_quit")});
  EXPECT_TRUE(std::filesystem::is_symlink(LayoutFile()));
  EXPECT_NE(h.dir.Read("dotfiles/layout.ini").find("toolbar=32967,0,57601\n"), std::string::npos);
  EXPECT_NE(h.dir.Read("dotfiles/layout.ini").find("state="), std::string::npos);
}

// When both the layout and the settings cannot be saved, the quit still says so once.
TEST_F(FrameLayout, TheQuitSaysOnceThatFilesWereNotSaved) {
  Start();
  std::filesystem::create_directory(LayoutFile());
  std::filesystem::create_directory(h.dir.Path() / "config.xml");
  EXPECT_TRUE(frame->close());
  h.app->ExitInstance();
  EXPECT_EQ(h.seams.BoxTexts(),
            (QStringList{LangText(u"Mainframe", u"really_quit"), LangText(u"Mainframe", u"save_failed") + "\n" +
                                                                     PathToQString(h.dir.Path() / "config.xml") + "\n" +
                                                                     PathToQString(LayoutFile())}))
      << "one box names both files";
}

// A toolbar chosen by the person that cannot be kept is still shown, and the person is told.
TEST_F(FrameLayout, AChosenToolbarThatCannotBeKeptSaysSo) {
  Start();
  ASSERT_EQ(::mkfifo(LayoutFile().c_str(), 0600), 0);
  const FifoWatchdog watchdog(LayoutFile());
  h.seams.modal = [](QDialog& dialog) {
    dialog.findChild<QListWidget*>("c1411")->setCurrentRow(0);
    dialog.findChild<QPushButton*>("c1413")->click();
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_CUSTOMIZE);
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_FALSE(ToolBar()->actions().contains(frame->Commands().Action(ID_NEW_GAME)));
  EXPECT_EQ(h.seams.BoxTexts(),
            QStringList{LangText(u"Mainframe", u"save_failed") + "\n" + PathToQString(LayoutFile())});
  struct stat st;
  ASSERT_EQ(::lstat(LayoutFile().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Separators that separate nothing are left out of the toolbar, and so out of the file.
TEST_F(FrameLayout, TheToolbarLeavesOutSeparatorsThatSeparateNothing) {
  Start();
  const std::vector<int> defaults = frame->ToolbarLayout();
  h.seams.modal = [](QDialog& dialog) {
    auto* buttons = dialog.findChild<QListWidget*>("c1411");
    auto* available = dialog.findChild<QListWidget*>("c1410");
    for (int row : {0, 0, -1}) {
      buttons->setCurrentRow(row);
      available->setCurrentRow(0);  // the separator
      dialog.findChild<QPushButton*>("c1412")->click();
    }
    dialog.accept();
    return dialog.result();
  };
  frame->Commands().Run(ID_CUSTOMIZE);
  std::vector<int> shown = defaults;
  shown.insert(shown.begin() + 1, 0);
  EXPECT_EQ(frame->ToolbarLayout(), shown);
  EXPECT_EQ(ToolBar()->actions().size(), static_cast<qsizetype>(shown.size()));
  Restart();
  EXPECT_EQ(frame->ToolbarLayout(), shown);
}

// A saved toolbar holds no more than a person can make, however many separators or repeats
// the file holds; a layout file of megabytes is not read.
TEST_F(FrameLayout, TheSavedToolbarHoldsNoMoreThanAPersonCanMake) {
  std::string runs;
  for (const char* id : {"", "32967,", "57601,", "32967,57601,"}) {
    runs += id;
    for (int i = 0; i < 2000; ++i) runs += "0,";
  }
  const struct {
    const char* name;
    std::string file;
    std::vector<int> toolbar;
  } cases[] = {
      {"runs of separators", "[frame]\ntoolbar=" + runs + "\n", {ID_NEW_GAME, 0, ID_FILE_OPEN}},
      {"as an earlier build wrote it",
       "[frame]\nstate=\"@ByteArray(\\0\\xff)\"\ntoolbar=\"32967,57601\"\n",
       {ID_NEW_GAME, ID_FILE_OPEN}},
      {"megabytes", "[frame]\ntoolbar=32967,57601\nfill=" + std::string(4 << 20, 'x') + "\n",
       CMainFrame::DefaultToolbarLayout()},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.dir.Write("layout.ini", c.file);
    Restart();
    EXPECT_EQ(frame->ToolbarLayout(), c.toolbar);
    EXPECT_EQ(ToolBar()->actions().size(), static_cast<qsizetype>(c.toolbar.size()));
  }
}

}  // namespace
