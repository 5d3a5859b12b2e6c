#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dlg_engine_cmd.h"

namespace {

class FakeEngineHost : public IEngineCommandHost {
 public:
  bool IsEngineBusy() override { return busy; }
  void QueueEngineLines(std::vector<std::string> lines) override { queued.push_back(std::move(lines)); }
  void StopEngineThenQueue(std::vector<std::string> lines) override { queuedAfterStop.push_back(std::move(lines)); }

  bool busy = false;
  std::vector<std::vector<std::string>> queued;
  std::vector<std::vector<std::string>> queuedAfterStop;
};

class EngineCmdDlgTest : public DialogTest {
 protected:
  QPlainTextEdit* Commands() { return Find<QPlainTextEdit>(dialog_, CDlgEngineCmd::COMMANDS_ID); }
  QPlainTextEdit* Output() { return Find<QPlainTextEdit>(dialog_, CDlgEngineCmd::OUTPUT_ID); }
  void Send() { QTest::mouseClick(Find<QPushButton>(dialog_, CDlgEngineCmd::SEND_ID), Qt::LeftButton); }

  FakeEngineHost host_;
  CDlgEngineCmd dialog_{host_};
};

TEST_F(EngineCmdDlgTest, SendsTheNonEmptyLinesUnlessTheEngineIsBusy) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* name;
    QString typed;
    bool busy;
    std::vector<Lines> queued;
    QString output;
  } cases[] = {
      {"empty edit", "", false, {}, ""},
      {"blanks only", "   ", false, {}, ""},
      {"empty lines dropped", "ucci\n\nisready", false, {{"ucci", "isready"}}, ""},
      {"CR and LF both end lines",
       "setoption name Hash value 64\r\nisready\r",
       false,
       {{"setoption name Hash value 64", "isready"}},
       ""},
      {"surrounding blanks trimmed", "  ucci  ", false, {{"ucci"}}, ""},
      {"busy engine refused", "ucci\nisready", true, {}, QStringLiteral("引擎工作中，请选中必要时停止引擎选项")},
      {"busy engine, empty edit", "", true, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.busy = c.busy;
    host_.queued.clear();
    Output()->clear();
    Commands()->setPlainText(c.typed);
    const QString kept = Commands()->toPlainText();
    Send();
    EXPECT_EQ(host_.queued, c.queued);
    EXPECT_EQ(Output()->toPlainText(), c.output);
    EXPECT_EQ(Commands()->toPlainText(), kept);
  }
}

// With "需要时停止引擎" ticked, a busy engine is stopped for the lines instead of refusing them;
// its replies reach the output box.
TEST_F(EngineCmdDlgTest, TheBoxLetsABusyEngineBeStoppedAndTheRepliesShow) {
  host_.busy = true;
  Commands()->setPlainText("setoption name Hash value 64\nisready");
  QTest::mouseClick(Find<QCheckBox>(dialog_, CDlgEngineCmd::STOP_NEEDED_ID), Qt::LeftButton);
  Send();
  EXPECT_TRUE(host_.queued.empty());
  EXPECT_EQ(host_.queuedAfterStop,
            (std::vector<std::vector<std::string>>{{"setoption name Hash value 64", "isready"}}));
  EXPECT_TRUE(Output()->toPlainText().isEmpty());
  dialog_.ShowEngineOutput("readyok\n");
  dialog_.ShowEngineOutput("<b>id</b>\n");
  EXPECT_EQ(Output()->toPlainText(), "readyok\n<b>id</b>\n");
}

TEST_F(EngineCmdDlgTest, TheSameCommandsCanBeSentAgain) {
  Commands()->setPlainText("isready");
  Send();
  Send();
  EXPECT_EQ(host_.queued, (std::vector<std::vector<std::string>>{{"isready"}, {"isready"}}));
}

TEST_F(EngineCmdDlgTest, EnterKeepsTheDialogOpenAndEscapeClosesIt) {
  EXPECT_EQ(dialog_.objectName(), "d328");
  EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("发送引擎命令"));
  EXPECT_EQ(Find<QCheckBox>(dialog_, CDlgEngineCmd::STOP_NEEDED_ID)->text(), QStringLiteral("需要时停止引擎"));
  dialog_.show();
  Find<QPushButton>(dialog_, CDlgEngineCmd::SEND_ID)->setFocus();
  QTest::keyClick(&dialog_, Qt::Key_Return);
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_TRUE(host_.queued.empty());
  QTest::keyClick(&dialog_, Qt::Key_Escape);
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
}

}  // namespace
