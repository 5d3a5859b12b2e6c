#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>
#include <chrono>

#include "app_harness.h"
#include "command_ids.h"
#include "config_xml.h"
#include "control_helpers.h"
#include "lang_text.h"
#include "main_frame.h"
#include "message_box.h"
#include "program_paths.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "tables.h"
#include "ucci_engine.h"
#include "vq_ui_doc.h"

namespace {

QString Text(const char16_t* section, const char16_t* key) { return LangText(section, key); }

// Starts a search of the start position for red, as the play flow will.
void RequestSearch(CVqUIApp& app) {
  {
    std::unique_lock lock(app.AiParam().lock);
    app.AiParam().game.engineSide = RED;
    app.AiParam().game.search = {std::string("fen ") + START_FEN, RED, "movetime 60000", {}, MOVE_NONE};
  }
  (*app.AiParam().events)[EVENT_AI_WAKE].Set();
}

TEST(AppStartup, StartsTheEngineAndSendsItsOptions) {
  AppHarness h;
  h.AddEngine();
  ASSERT_TRUE(h.Start());
  EXPECT_TRUE(h.app->Frame()->isVisible());
  EXPECT_TRUE(h.app->Engine()->IsRunning());
  ASSERT_TRUE(WaitFor([&] { return h.Received().find("setoption hash 256") != std::string::npos; }));
  const std::string received = h.Received();
  EXPECT_EQ(received.find("ucci\n"), 0u);
  EXPECT_LT(received.find("setoption threads 2"), received.find("setoption hash 256"));
  EXPECT_TRUE(h.seams.boxes.empty());
}

// Every command's text comes from the text table, so a language file changes the menus, the
// connection, arena and engine-match commands included.
TEST(AppStartup, MenuTextsComeFromTheLanguageFile) {
  AppHarness h;
  h.AddEngine();
  h.dir.Write("lang_gb.ini",
              "[Mainmenu]\nstart_conn=Connect\tF8\nstop_conn=Disconnect\tF9\nai_fight=Match\nstart=Go...\n"
              "stop=Halt\nnewgame=Fresh\tCtrl+N\n[DlgArena]\ntitle=Ladder\n");
  ASSERT_TRUE(h.Start());
  CCommandTable& commands = h.app->Frame()->Commands();
  const std::pair<int, const char*> expected[] = {{ID_CONN_START, "Connect\tF8"}, {ID_CONN_END, "Disconnect\tF9"},
                                                  {ID_ARENA_START, "Go..."},      {ID_ARENA_END, "Halt"},
                                                  {ID_ENGINE_MATCH, "Go..."},     {ID_NEW_GAME, "Fresh\tCtrl+N"}};
  for (const auto& [id, text] : expected) EXPECT_EQ(commands.Action(id)->text(), text) << id;
  QStringList menus;
  for (QAction* action : h.app->Frame()->findChildren<QAction*>())
    if (action->menu()) menus << action->text();
  EXPECT_TRUE(menus.contains("Ladder"));
  EXPECT_TRUE(menus.contains("Match"));
}

// Qt's own texts in boxes and dialogs speak Chinese too, once the program runs.
TEST(AppStartup, QtsOwnButtonsSpeakTheInterfacesLanguage) {
  AppHarness h;
  h.AddEngine();
  ASSERT_TRUE(h.Start());
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(nullptr, "?", "caption", MessageButtons::YesNo);
  EXPECT_NE(box->button(QMessageBox::Yes)->text().remove(u'&'), "Yes");
  EXPECT_NE(box->button(QMessageBox::No)->text().remove(u'&'), "No");
  h.app->ExitInstance();
  const std::unique_ptr<QMessageBox> after = MakeMessageBox(nullptr, "?", "caption", MessageButtons::YesNo);
  EXPECT_EQ(after->button(QMessageBox::Yes)->text().remove(u'&'), "Yes") << "the translation goes with the program";
}

// Notes what had happened when the board view was first painted.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(AppHarness& h) : h_(h) { qApp->installEventFilter(this); }
  ~FirstPaintWatch() override { qApp->removeEventFilter(this); }

  bool painted = false;
  bool engineRan = false;
  std::size_t boxes = 0;
  std::string engineListed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted && event->type() == QEvent::Paint && watched->objectName() == "view") {
      painted = true;
      engineRan = h_.app->Engine() && h_.app->Engine()->IsRunning();
      boxes = h_.seams.boxes.size();
      engineListed = h_.app->Frame()->findChild<QComboBox*>(ControlName(ID_ENGINE_LIST))->currentText().toStdString();
    }
    return false;
  }

 private:
  AppHarness& h_;
};

// The person sees the window before the engine starts; without an engine the failure is
// said over the window already painted, and the program still ends.
TEST(AppStartup, TheWindowIsPaintedBeforeTheEngineStarts) {
  for (const bool engine : {true, false}) {
    SCOPED_TRACE(engine);
    AppHarness h;
    if (engine) h.AddEngine();
    FirstPaintWatch watch(h);
    EXPECT_EQ(h.Start(), engine);
    EXPECT_TRUE(watch.painted);
    EXPECT_FALSE(watch.engineRan);
    EXPECT_EQ(watch.boxes, 0u);
    EXPECT_EQ(h.app->Engine()->IsRunning(), engine);
    EXPECT_EQ(h.seams.boxes.size(), engine ? 0u : 1u);
    // Given for the window manager once the window is painted.
    EXPECT_FALSE(h.app->Frame()->windowIcon().isNull());
  }
}

// Asks to close the main window as soon as it is shown, as the window manager's close button does.
class CloseOnShow : public QObject {
 public:
  CloseOnShow() { qApp->installEventFilter(this); }
  ~CloseOnShow() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == "mainframe")
      QCoreApplication::postEvent(static_cast<QWidget*>(watched)->windowHandle(), new QCloseEvent);
    return false;
  }
};

// A window closed (and the quit confirmed) before its first paint ends the start-up: the
// engine is not started and the program does not run on without a window.
TEST(AppStartup, AWindowClosedBeforeItsFirstPaintEndsTheStart) {
  AppHarness h;
  h.AddEngine();
  CloseOnShow close;
  EXPECT_FALSE(h.Start());
  EXPECT_EQ(h.seams.BoxTexts(), QStringList{Text(u"Mainframe", u"really_quit")});
  EXPECT_FALSE(h.app->Engine()->IsRunning());
  EXPECT_EQ(h.app->ExitInstance(), 0);
}

TEST(AppStartup, MissingConfiguredEngineFallsBackToTheDefaultAndSavesItsName) {
  AppHarness h;
  h.AddEngine();
  CSetupManagerEx configured;
  configured.Reset();
  configured.SetEngineName("missing");
  ASSERT_EQ(SaveConfigXml(h.dir.Path() / "config.xml", configured), 0);

  h.AddEngine("another");
  FirstPaintWatch watch(h);
  ASSERT_TRUE(h.Start());
  EXPECT_EQ(GetSetupManager()->engine.name, "vqchess");
  EXPECT_TRUE(h.app->Engine()->IsRunning());
  // The window, painted before the engine starts, lists the engine that starts.
  EXPECT_EQ(watch.engineListed, "vqchess");
  h.app.reset();

  CSetupManagerEx saved;
  ASSERT_EQ(LoadConfigXml(h.dir.Path() / "config.xml", saved), 0);
  EXPECT_EQ(saved.engine.name, "vqchess");
}

TEST(AppStartup, NoEngineShowsStartFailureAndEndsCleanly) {
  AppHarness h;
  EXPECT_FALSE(h.Start());
  ASSERT_EQ(h.seams.boxes.size(), 1u);
  EXPECT_EQ(h.seams.boxes[0].text, Text(u"App", u"startai_fail"));
  EXPECT_EQ(h.seams.boxes[0].caption, Text(u"Mainframe", u"app_title1"));
  EXPECT_EQ(h.app->ExitInstance(), 0);
}

TEST(AppStartup, SecondCopyEndsSilently) {
  AppHarness h;
  h.AddEngine();
  ASSERT_TRUE(h.Start());
  CVqUIApp second;
  EXPECT_FALSE(second.InitInstance());
  EXPECT_TRUE(h.seams.boxes.empty());
  EXPECT_TRUE(h.app->Frame()->isVisible());
}

// Engines that make shut-down hard: thinking without end, flooding its output, or ignoring quit.
class AppShutdown : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(AppShutdown, JoinsTheThreadsInBoundedTime) {
  AppHarness h;
  h.AddEngine("vqchess", GetParam());
  ASSERT_TRUE(h.Start());
  RequestSearch(*h.app);
  ASSERT_TRUE(WaitFor([&] { return h.Received().find("go ") != std::string::npos; }));
  QElapsedTimer timer;
  timer.start();
  h.app->ExitInstance();
  // A hang shows as a test time-out; this bound catches a shut-down that waits far too long.
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_FALSE(h.app->Engine()->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Engines, AppShutdown,
                         ::testing::Values(std::vector<std::string>{"--infinite"},
                                           std::vector<std::string>{"--infinite", "--flood", "2000000"},
                                           std::vector<std::string>{"--infinite", "--ignore-quit"}));

// The box names the settings file that was not saved; a saved one shows no box.
TEST(AppStartup, UnsavableConfigIsReportedOnceAtExitByItsPath) {
  for (const bool writable : {false, true}) {
    SCOPED_TRACE(writable);
    AppHarness h;
    h.AddEngine();
    ASSERT_TRUE(h.Start());
    const std::filesystem::path config = h.dir.Path() / "config.xml";
    if (!writable) std::filesystem::create_directory(config);
    h.app->ExitInstance();
    if (writable) {
      EXPECT_TRUE(h.seams.boxes.empty());
      EXPECT_TRUE(std::filesystem::is_regular_file(config));
      continue;
    }
    ASSERT_EQ(h.seams.boxes.size(), 1u);
    EXPECT_EQ(h.seams.boxes[0].text, Text(u"Mainframe", u"save_failed") + "\n" + PathToQString(config));
    EXPECT_TRUE(std::filesystem::is_directory(config));
  }
}

}  // namespace
