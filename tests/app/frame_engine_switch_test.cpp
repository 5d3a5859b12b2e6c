// Switching engines from the toolbar's list and from the settings sheet: one behaviour for an
// idle, a busy and a dead engine, and for a chosen engine that ends at once or never answers;
// what the new engine is told, and what is stored. While the chosen engine starts, the window
// takes input and the running engine serves the game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <optional>
#include <string_view>

#include "app_harness.h"
#include "book_file.h"
#include "command_ids.h"
#include "control_helpers.h"
#include "engine_session.h"
#include "game_controller.h"
#include "lang_text.h"
#include "main_frame.h"
#include "person_steps.h"
#include "process_runs.h"
#include "setup_manager.h"

namespace {

enum class Path { Toolbar, Sheet };
enum class Running { Idle, Busy, Dead };

struct Case {
  const char* name;
  Path path;
  Running running;
  const char* chosen;
  const char* stored;   // the engine the settings name afterwards
  const char16_t* box;  // the refusal's text, if any
  bool started;         // the chosen engine was started and told the options
};

const Case kCases[] = {
    {"ToolbarIdle", Path::Toolbar, Running::Idle, "other", "other", nullptr, true},
    {"ToolbarBusy", Path::Toolbar, Running::Busy, "other", "vqchess", u"stop_first", false},
    {"ToolbarDead", Path::Toolbar, Running::Dead, "other", "other", nullptr, true},
    {"ToolbarIdleSameEngine", Path::Toolbar, Running::Idle, "vqchess", "vqchess", nullptr, false},
    {"ToolbarDeadSameEngine", Path::Toolbar, Running::Dead, "vqchess", "vqchess", nullptr, true},
    {"SheetIdle", Path::Sheet, Running::Idle, "other", "other", nullptr, true},
    {"SheetBusy", Path::Sheet, Running::Busy, "other", "vqchess", u"stop_first", false},
    {"SheetDead", Path::Sheet, Running::Dead, "other", "other", nullptr, true},
    // Engines that are no UCCI engines: the one that runs goes on.
    {"ToolbarExitsAtOnce", Path::Toolbar, Running::Idle, "broken", "vqchess", u"switchai_fail", false},
    {"ToolbarNeverAnswers", Path::Toolbar, Running::Idle, "silent", "vqchess", u"switchai_fail", false},
    {"SheetExitsAtOnce", Path::Sheet, Running::Idle, "broken", "vqchess", u"switchai_fail", false},
    {"SheetNeverAnswers", Path::Sheet, Running::Idle, "silent", "vqchess", u"switchai_fail", false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class FrameEngineSwitch : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case& c = GetParam();
    std::vector<std::string> options;
    if (c.running == Running::Busy) options = {"--infinite"};
    if (c.running == Running::Dead) options = {"--die-on-go"};
    h.AddEngine("vqchess", options);
    // The engine switched to dies at its first search, so that its death can be seen too.
    h.AddEngine("other", {"--die-on-go", "--name", "Other"});
    WriteScript(h.dir, "engine/broken", "exit 0");
    WriteScript(h.dir, "engine/silent", "exec sleep 1000");
    // The sheet applies nothing without the book it uses.
    std::filesystem::create_directories(h.dir.Path() / "openbook");
    BookFile((h.dir.Path() / "openbook" / "vqchess.obk").string());
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
    ASSERT_TRUE(WaitFor([&] { return h.Received().find("setoption hash") != std::string::npos; }));
  }

  CGameController& C() const { return *h.app->Controller(); }
  QComboBox* List(int id) const { return frame->findChild<QComboBox*>(ControlName(id)); }
  static void Choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
  // The engine works, or has died and said so, as the case asks.
  void BringEngineTo(Running running) {
    if (running == Running::Idle) return;
    frame->Commands().Run(ID_ANALYZE);
    if (running == Running::Busy) {
      ASSERT_TRUE(WaitFor([&] { return C().Engine().IsBusy(); }));
      return;
    }
    ASSERT_TRUE(WaitFor([&] { return !h.seams.boxes.empty(); }));
    ASSERT_EQ(h.seams.BoxTexts(), QStringList{LangText(u"Mainframe", u"engine_exited")});
    frame->Commands().Run(ID_ANALYZE);
    h.seams.boxes.clear();
  }

  AppHarness h;
  CMainFrame* frame = nullptr;
};

TEST_P(FrameEngineSwitch, OneBehaviourWhicheverControlSwitches) {
  const Case& c = GetParam();
  BringEngineTo(c.running);
  const std::size_t starts = Count(h.Received(), "ucci\n");
  if (c.path == Path::Toolbar) {
    Choose(List(ID_THREAD_LIST), "4");
    Choose(List(ID_ENGINE_LIST), c.chosen);
  } else {
    h.seams.modal = [&c](QDialog& sheet) {
      auto* engines = sheet.findChild<QComboBox*>(ControlName(1064));
      engines->setCurrentIndex(engines->findText(c.chosen));
      sheet.findChild<QLineEdit*>(ControlName(1066))->setText("4");
      sheet.findChild<QPushButton*>(ControlName(1))->click();
      return sheet.result();
    };
    frame->Commands().Run(ID_SETTINGS);
  }
  ASSERT_TRUE(WaitFor([&] { return !C().Engine().Starting(); }));
  // A refusal's box comes once the window shows the engine that runs again.
  h.seams.Advance(0);
  const CSetupManagerEx& setup = *GetSetupManager();
  EXPECT_EQ(setup.engine.name, c.stored);
  EXPECT_EQ(setup.engine.threads, 4);
  EXPECT_EQ(List(ID_ENGINE_LIST)->currentText(), c.stored);
  EXPECT_EQ(List(ID_THREAD_LIST)->currentText(), "4");
  EXPECT_EQ(h.seams.BoxTexts(), c.box ? QStringList{LangText(u"Mainframe", c.box)} : QStringList{});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  const std::string chosen = c.chosen;
  if (!c.started) {
    if (chosen == "other") {
      EXPECT_FALSE(std::filesystem::exists(h.EngineLog("other"))) << "never started";
    }
    EXPECT_EQ(Count(h.Received(), "ucci\n"), starts) << "the running engine stays";
    if (c.running == Running::Idle) {
      frame->Commands().Run(ID_THINK_RED);
      EXPECT_TRUE(WaitFor([&] { return C().Game().Current()->state.plyCount == 1; })) << "and still moves";
    }
    return;
  }
  // The new engine is told the stored thread count and hash size once it has started.
  const std::size_t before = chosen == "other" ? 0 : starts;
  const auto told = [&] {
    const std::string received = h.Received(chosen);
    return Count(received, "ucci\n") > before &&
           received.find("setoption hash 256\n", received.rfind("ucci\n")) != std::string::npos;
  };
  ASSERT_TRUE(WaitFor(told)) << h.Received(chosen);
  const std::string received = h.Received(chosen);
  EXPECT_NE(received.find("setoption threads 4\n", received.rfind("ucci\n")), std::string::npos) << received;
  if (chosen == "other") {
    // The details show the new engine's answer to "ucci", which the switch waited for.
    EXPECT_TRUE(WaitFor([&] {
      const auto& entries = C().EngineOutput().Entries();
      return !entries.empty() && entries.front().find(u"id name Other") != std::u16string::npos;
    }));
  }
  // The death of the engine the switch started is reported, whether or not one died before.
  h.seams.boxes.clear();
  if (chosen == "other") {
    frame->Commands().Run(ID_ANALYZE);
    ASSERT_TRUE(WaitFor([&] { return !h.seams.boxes.empty(); }));
    EXPECT_EQ(h.seams.BoxTexts(), QStringList{LangText(u"Mainframe", u"engine_exited")});
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, FrameEngineSwitch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// While a chosen engine starts (one that never answers: the switch waits its whole handshake
// wait), the window is the person's: the cursor says that an engine starts, a second choice in
// the list starts nothing and the list keeps showing the engine that starts, a move on the board
// is played, the running engine answers it and the clocks go on. When the switch gives up, the
// cursor is gone before its box, and the list shows the running engine again.
TEST(FrameEngineStarting, TheWindowIsThePersonsWhileAnEngineStarts) {
  AppHarness h;
  h.AddEngine("vqchess", {"--legal"});
  h.AddEngine("other");
  WriteScript(h.dir, "engine/silent", "exec sleep 1000");
  ASSERT_TRUE(h.Start());
  CMainFrame* frame = h.app->Frame();
  CGameController& c = *h.app->Controller();
  auto* engines = frame->findChild<QComboBox*>(ControlName(ID_ENGINE_LIST));
  const auto choose = [&](const QString& name) {
    engines->setCurrentIndex(engines->findText(name));
    emit engines->activated(engines->currentIndex());
  };
  choose("silent");
  ASSERT_TRUE(c.Engine().Starting());
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  choose("other");
  EXPECT_EQ(engines->currentText(), "silent") << "one engine starts at a time";
  EXPECT_FALSE(std::filesystem::exists(h.EngineLog("other")));

  frame->Commands().Run(ID_THINK_BLACK);
  PlayAsPerson(c, {"h2e2"});
  EXPECT_EQ(c.Game().Current()->state.plyCount, 1) << "the person's move is played at once";
  ASSERT_TRUE(WaitFor([&] { return c.Game().Current()->state.plyCount == 2; })) << "the running engine answers";
  const SessionClocks before = c.Clocks();
  ASSERT_TRUE(WaitFor([&] { return c.Clocks().seconds != before.seconds || c.Clocks().minutes != before.minutes; }))
      << "the clocks go on";
  EXPECT_TRUE(c.Engine().Starting()) << "all this within the switch's wait";
  EXPECT_TRUE(h.seams.boxes.empty());

  ASSERT_TRUE(WaitFor([&] { return !c.Engine().Starting(); }));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(engines->currentText(), "vqchess");
  h.seams.Advance(0);
  ASSERT_EQ(h.seams.BoxTexts(), QStringList{LangText(u"Mainframe", u"switchai_fail")});
  EXPECT_FALSE(h.seams.boxes[0].underOverrideCursor);
  EXPECT_EQ(GetSetupManager()->engine.name, "vqchess");
}

// Closing the window while an engine starts closes it, and ends the engine that starts.
TEST(FrameEngineStarting, TheWindowClosesWhileAnEngineStarts) {
  AppHarness h;
  h.AddEngine("vqchess");
  const std::string pidFile = (h.dir.Path() / "silent.pid").string();
  WriteScript(h.dir, "engine/silent", "echo $$ >'" + pidFile + "'\nexec sleep 1000");
  ASSERT_TRUE(h.Start());
  CMainFrame* frame = h.app->Frame();
  auto* engines = frame->findChild<QComboBox*>(ControlName(ID_ENGINE_LIST));
  engines->setCurrentIndex(engines->findText("silent"));
  emit engines->activated(engines->currentIndex());
  pid_t silent = 0;
  ASSERT_TRUE(WaitFor([&] { return (std::ifstream(pidFile) >> silent) && silent > 0; }));
  ASSERT_TRUE(h.app->Controller()->Engine().Starting());
  EXPECT_TRUE(frame->close());
  h.app->ExitInstance();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the window's cursor went with it";
  h.app.reset();
  EXPECT_TRUE(WaitUntilEnded(silent));
}

}  // namespace
